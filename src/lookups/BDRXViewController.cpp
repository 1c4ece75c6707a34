#include "lookups/BDRXViewController.h"

#include "lookups/ReportingHotline.h"

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/core/TelephoneUrl.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cmath>

using namespace platform;

BDRXViewController::BDRXViewController(QObject *parent)
    : MinistryPageViewController(parent)
{
}

void BDRXViewController::viewDidLoad()
{
    MinistryPageViewController::viewDidLoad();
    auto *banner = new ImageView(QRectF(0, 64, Screen::width(), 101), view());
    banner->setImageNamed(QStringLiteral("bdrx.jpg"));
    // The lines' texts open with two blanks.
    const QString blanks = QStringLiteral("  ");
    const QStringList texts{blanks + QStringLiteral("山河资源部举报咨询电话：") + ReportingHotline::shown(),
                            blanks + QStringLiteral("山河资源部违法举报：") + ReportingHotline::shown()};
    // This face draws the lines wider than the device's: both grow alike about the centre into
    // the page's margins, by what the longer text needs with room after it as before it, so
    // the number shows whole and the lines keep their places.
    const QFontMetricsF metrics(Font::systemFontOfSize(hotlineFontSize));
    double needed = 0;
    for (const QString &text : texts)
        needed = qMax(needed, metrics.horizontalAdvance(text + blanks));
    const double width = qBound(Screen::width() - 60.0, std::ceil(needed), double(Screen::width()));
    Button *first = hotlineLine(QRectF((Screen::width() - width) / 2, banner->frame().bottom() + 20, width, 50), texts.at(0));
    hotlineLine(first->frame().translated(0, first->frame().height() + 10), texts.at(1));
}

Button *BDRXViewController::hotlineLine(const QRectF &frame, const QString &text)
{
    auto *button = new Button(frame, view());
    connect(button, &Button::touchUpInside, this, &BDRXViewController::actionTap);
    auto *label = new Label(frame, view());
    label->setBackgroundColor(QColor(48, 104, 183));
    label->setTextColor(Qt::white);
    label->setFont(Font::systemFontOfSize(hotlineFontSize));
    label->setText(text);
    // The line's touches reach the button beneath.
    label->setUserInteractionEnabled(false);
    m_hotlineButtons.append(button);
    return button;
}

void BDRXViewController::actionTap()
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要拨打电话吗?"), QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(alertTag);
    alert->setClickedButtonAtIndex([self = QPointer(this)](AlertView *shown, int buttonIndex) {
        if (self)
            self->clickedButtonAtIndex(shown, buttonIndex);
    });
    alert->show();
    if (!alert->parent())
        alert->deleteLater();
}

void BDRXViewController::clickedButtonAtIndex(AlertView *alert, int buttonIndex)
{
    if (buttonIndex != 0 || alert->tag() != alertTag)
        return;
    Application::sharedApplication().openURL(TelephoneUrl::forNumber(ReportingHotline::dialled()));
}
