#include "columns/TitleCell.h"

#include "util/CommonUtil.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

using namespace platform;

TitleCell::TitleCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_cellBackgrounds(new ImageView(contentView()))
    , m_titleLabel(new Label(contentView()))
    , m_cellArrow(new ImageView(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(QColor(238, 238, 238));
    m_cellBackgrounds->setClipsToBounds(true);
    m_cellBackgrounds->setBackgroundColor(Qt::transparent);
    m_cellBackgrounds->setUserInteractionEnabled(true);
    m_titleLabel->setFont(Font::systemFontOfSize(18));
    m_titleLabel->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setNumberOfLines(1);
    m_cellArrow->setBackgroundColor(Qt::transparent);
}

void TitleCell::setHighlighted(bool highlighted, bool)
{
    TableViewCell::setHighlighted(highlighted, true);
    showCard();
}

void TitleCell::setWasHighlighted(bool wasHighlighted)
{
    TableViewCell::setWasHighlighted(wasHighlighted);
    showCard();
}

void TitleCell::showCard()
{
    if (isHighlighted())
        m_cellBackgrounds->setImage(Image::named(QStringLiteral("selected_cell")));
    else
        m_cellBackgrounds->setImage(wasHighlighted() ? Image::named(QStringLiteral("normal_cell")) : QPixmap());
}

void TitleCell::setAccessoryType(AccessoryType type)
{
    m_cellArrow->setImage(type == AccessoryType::DisclosureIndicator ? Image::named(QStringLiteral("BaseMultileft_arrow")) : QPixmap());
}

void TitleCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().width();
    m_cellBackgrounds->setFrame(0, 10, width, 62);
    m_titleLabel->setFrame(40, 32, width - 70, 18);
    m_cellArrow->setFrame(width - 40, 26, 20, 30);
}
