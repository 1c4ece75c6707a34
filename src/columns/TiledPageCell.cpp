#include "columns/TiledPageCell.h"

#include "util/CommonUtil.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

TiledPageCell::TiledPageCell(const QRectF &frame, QWidget *parent)
    : CollectionViewCell(frame, parent)
{
    m_bottom = new View(contentView());
    m_bottom->setBackgroundColor(Qt::white);
    m_tiledImage = new ImageView(contentView());
    m_tiledImage->setBackgroundColor(Qt::white);
    m_tiledName = new Label(contentView());
    m_tiledName->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#2e3031")));
    m_tiledName->setFont(Font::systemFontOfSize(16));
    m_tiledName->setTextAlignment(Qt::AlignLeft);
    m_tiledName->setNumberOfLines(1);
}

void TiledPageCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    // Fixed to the 145 x 60 tile whatever the cell's own size.
    m_bottom->setFrame(0, 0, 145, 60);
    m_tiledImage->setFrame(15, 15, 30, 30);
    const QRectF icon = m_tiledImage->frame();
    m_tiledName->setFrame(icon.x() + icon.width() + 10, icon.y() + 5, 80, 20);
}
