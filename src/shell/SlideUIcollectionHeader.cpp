#include "shell/SlideUIcollectionHeader.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

SlideUIcollectionHeader::SlideUIcollectionHeader(const QRectF &frame, QWidget *parent)
    : platform::CollectionReusableView(frame, parent)
{
    m_headLable = new platform::Label(QRectF(10, 20, 260, 20), this);
    m_headLable->setFont(platform::Font::systemFontOfSize(16));
    m_headLable->setTextColor(Qt::white);
    m_headLable->setBackgroundColor(Qt::transparent);
    m_line = new platform::View(QRectF(0, m_headLable->frame().height() - 1, 260, 0.5), m_headLable);
    m_line->setBackgroundColor(QColor(62, 187, 252));
}
