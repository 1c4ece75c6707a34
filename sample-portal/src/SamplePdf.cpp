#include "SamplePdf.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
const QString face = QStringLiteral("Noto Sans CJK SC");
constexpr int pointsPerInch = 72;
constexpr double margin = 56;
constexpr double paragraphGap = 10;
} // namespace

QByteArray SamplePdf::document(const QString &title, const QStringList &paragraphs)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(pointsPerInch);
    QPainter painter(&writer);
    const double width = painter.viewport().width() - 2 * margin;
    QFont font(face);
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    QRectF used;
    painter.drawText(QRectF(margin, margin, width, 40), Qt::TextWordWrap, title, &used);
    double y = used.bottom() + 2 * paragraphGap;
    font.setPixelSize(12);
    font.setBold(false);
    painter.setFont(font);
    for (const QString &paragraph : paragraphs) {
        painter.drawText(QRectF(margin, y, width, 400), Qt::TextWordWrap, paragraph, &used);
        y = used.bottom() + paragraphGap;
    }
    painter.end();
    return pdf;
}

QByteArray SamplePdf::fromText(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString title = lines.isEmpty() ? QString() : lines.takeFirst();
    return document(title, lines);
}
