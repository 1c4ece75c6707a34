#include "columns/BaseCardListHeardView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

namespace {
Label *makeLabel(const QRectF &frame, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new Label(frame, parent);
    label->setFont(Font::systemFontOfSize(15));
    label->setTextColor(Palette::brandBlue());
    label->setTextAlignment(alignment);
    label->setNumberOfLines(1);
    return label;
}
} // namespace

BaseCardListHeardView::BaseCardListHeardView(const QRectF &frame, QWidget *parent)
    : CollectionReusableView(frame, parent)
    , m_bottomView(new View(QRectF(7, 20, Screen::width() - 14, 30), this))
    // The name reads from the left of the device's 100 points on to where the time's frame
    // starts: a name this face sets wider than the device's still shows whole, and a short one
    // stands where it did.
    , m_titleName(makeLabel(QRectF(12, 5, Screen::width() - 126 - 12, 20), Qt::AlignLeft, m_bottomView))
    , m_titleTime(makeLabel(QRectF(Screen::width() - 126, 5, 100, 20), Qt::AlignRight, m_bottomView))
{
    setBackgroundColor(Qt::transparent);
    m_bottomView->setBackgroundColor(Qt::white);
}
