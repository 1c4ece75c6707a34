#include "platform/core/Screen.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace platform {

namespace {
QSize &screenSize()
{
    static QSize size(320, 568);
    return size;
}
} // namespace

QSize Screen::size()
{
    return screenSize();
}

int Screen::width()
{
    return screenSize().width();
}

int Screen::extraWidth()
{
    return std::max(0, width() - narrowWidth);
}

int Screen::height()
{
    return screenSize().height();
}

void Screen::setSize(const QSize &points)
{
    screenSize() = points;
}

bool Screen::setSizeFromText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{3,4})\\s*[xX]\\s*(\\d{3,4})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    setSize(QSize(match.captured(1).toInt(), match.captured(2).toInt()));
    return true;
}

} // namespace platform
