#include "letters/ChannelWithAllCell.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/CommonUtil.h"
#include "widgets/Palette.h"

using namespace platform;

ChannelWithAllCell::ChannelWithAllCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
    setBackgroundColor(Palette::pageBackground());
    m_imagebg = new ImageView(QRectF(10, 8, Screen::width() - 20, 64), contentView());
    m_imagebg->setBackgroundColor(Qt::white);
    m_setImage = new ImageView(QRectF(28, 16.5, 47, 47), contentView());
    m_setName = new Label(QRectF(90, 25, 200, 30), contentView());
    m_setName->setFont(Font::systemFontOfSize(17));
    m_setName->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    m_setName->setNumberOfLines(1);
    m_setName->setBackgroundColor(Qt::transparent);
    auto *arrow = new ImageView(QRectF(275, 25, 20, 30), contentView());
    arrow->setImageNamed(QStringLiteral("BaseMultileft_arrow"));
}

void ChannelWithAllCell::setHighlighted(bool highlighted, bool animated)
{
    TableViewCell::setHighlighted(highlighted, animated);
    m_imagebg->setBackgroundColor(highlighted ? Palette::cellHighlight() : QColor(Qt::white));
}
