#include "SamplePdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

QByteArray SamplePdf::document(const QString &text)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(text);
    QPainter painter(&writer);
    painter.drawText(QPointF(300, 300), text);
    painter.end();
    return pdf;
}
