#include "widgets/TabView.h"

using namespace platform;

TabView::TabView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , m_bottomBorder(new View(QRectF(0, frame.height() - 1, frame.width(), 1)))
{
    setBackgroundColor(Qt::transparent);
    m_bottomBorder->setUserInteractionEnabled(false);
    m_bottomBorder->setBackgroundColor(Qt::white);
    addSubview(m_bottomBorder);
}

void TabView::setSelected(bool selected)
{
    m_selected = selected;
    m_bottomBorder->setBackgroundColor(selected ? selectedColor() : QColor(Qt::white));
    update();
}
