#include "platform/ui/PdfPagesView.h"

#include "platform/ui/ImageView.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPixmap>

#include <cmath>

namespace platform {

PdfPagesView::PdfPagesView(const QRectF &frame, QWidget *parent)
    : ScrollView(frame, parent)
{
    setBackgroundColor(QColor(204, 204, 204));
    setShowsHorizontalScrollIndicator(false);
}

bool PdfPagesView::showDocument(const QByteArray &data)
{
    qDeleteAll(m_pages);
    m_pages.clear();
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1)
        return false;
    const double width = bounds().width() - 2 * margin;
    const double ratio = qGuiApp->devicePixelRatio();
    double y = margin;
    for (int index = 0; index < document.pageCount(); ++index) {
        const QSizeF pagePoints = document.pagePointSize(index);
        if (pagePoints.isEmpty())
            continue;
        const double height = std::round(width * pagePoints.height() / pagePoints.width());
        QPixmap picture = QPixmap::fromImage(document.render(index, QSizeF(width * ratio, height * ratio).toSize()));
        picture.setDevicePixelRatio(ratio);
        auto *page = new ImageView(QRectF(margin, y, width, height));
        page->setBackgroundColor(Qt::white);
        page->setImage(picture);
        addSubview(page);
        m_pages.append(page);
        y += height + margin;
    }
    setContentSize(QSizeF(bounds().width(), y));
    return !m_pages.isEmpty();
}

} // namespace platform
