#include "shell/MenuTileCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

platform::View *separator(const QColor &colour, QWidget *parent)
{
    auto *line = new platform::View(parent);
    line->setBackgroundColor(colour);
    line->setUserInteractionEnabled(false);
    return line;
}

} // namespace

MenuTileCell::MenuTileCell(const Look &look, const QRectF &frame, QWidget *parent)
    : platform::CollectionViewCell(frame, parent)
    , m_look(look)
{
    m_normalBackground = new platform::ImageView;
    m_normalBackground->setImageNamed(look.normalImage);
    setBackgroundView(m_normalBackground);
    m_bottom = new platform::View(contentView());
    m_bottom->setBackgroundColor(Qt::transparent);
    // Setting the cell's background view would release the picture it replaces, so the
    // highlighted picture lies over the normal one and shows or hides instead.
    m_highlightedBackground = new platform::ImageView(this);
    m_highlightedBackground->setImageNamed(look.highlightedImage);
    m_highlightedBackground->stackUnder(contentView());
    m_highlightedBackground->hide();
    m_flagImage = new platform::ImageView(m_bottom);
    m_nameLabel = new platform::Label(m_bottom);
    m_nameLabel->setTextAlignment(Qt::AlignLeft);
    m_nameLabel->setFont(platform::Font::systemFontOfSize(16));
    m_nameLabel->setTextColor(Qt::white);
    m_bottomLine = separator(look.separator, m_bottom);
    m_rightLine = separator(look.separator, m_bottom);
}

platform::ImageView *MenuTileCell::shownBackground() const
{
    return m_highlightedBackground->isHidden() ? m_normalBackground : m_highlightedBackground;
}

void MenuTileCell::layoutSubviews()
{
    m_highlightedBackground->setFrame(bounds());
    m_bottom->setFrame(m_look.bottom);
    m_flagImage->setFrame(m_look.flagImage);
    m_nameLabel->setFrame(m_look.nameLabel);
    const double w = m_look.bottom.width();
    const double h = m_look.bottom.height();
    m_bottomLine->setFrame(0, h - 1, w, 1);
    m_rightLine->setFrame(w - 1, 0, 1, h);
    m_bottomLine->raise();
    m_rightLine->raise();
}

void MenuTileCell::setHighlighted(bool highlighted)
{
    platform::CollectionViewCell::setHighlighted(highlighted);
    showBackground(highlighted);
}

void MenuTileCell::setSelected(bool selected)
{
    platform::CollectionViewCell::setSelected(selected);
    showBackground(selected);
}

void MenuTileCell::showBackground(bool highlighted)
{
    m_highlightedBackground->setVisible(highlighted);
}
