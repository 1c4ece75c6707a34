#pragma once

#include "platform/ui/ScrollView.h"

#include <QByteArray>
#include <QList>

namespace platform {

class ImageView;

// A PDF document as the device's web view shows one: its pages one under the other on grey, each
// as wide as the view less a margin, moved by a finger like any scroll view. The pages are drawn
// as soon as the document is handed over.
class PdfPagesView : public ScrollView
{
    Q_OBJECT
public:
    explicit PdfPagesView(const QRectF &frame, QWidget *parent = nullptr);

    // Shows the document's pages in place of any shown before; false, with nothing shown, when
    // the data holds no document.
    bool showDocument(const QByteArray &data);
    QList<ImageView *> pages() const { return m_pages; }

    static constexpr double margin = 8;

private:
    QList<ImageView *> m_pages;
};

} // namespace platform
