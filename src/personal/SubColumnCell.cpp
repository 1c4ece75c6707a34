/*
 * Builds a table row of icon, name and button, places them by fixed offsets from one another, and
 * passes a tap on the button to the delegate together with the cell's tag.
 */
#include "personal/SubColumnCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "widgets/Palette.h"

using namespace platform;

SubColumnCell::SubColumnCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_titleimage(new ImageView(contentView()))
    , m_titleName(new Label(contentView()))
    , m_subButton(new Button(contentView()))
{
    m_titleName->setFont(Font::systemFontOfSize(17));
    m_titleName->setTextColor(Palette::cellTitleText());
    m_titleName->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleName->setNumberOfLines(1);
    m_titleimage->layer()->setCornerRadius(6);
    m_titleimage->setClipsToBounds(true);
    m_subButton->layer()->setCornerRadius(15);
    connect(m_subButton, &Button::touchUpInside, this, &SubColumnCell::subButtonAction);
}

void SubColumnCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    m_titleimage->setFrame(15, 8, 50, 50);
    const QRectF icon = m_titleimage->frame();
    m_titleName->setFrame(icon.right() + 8, icon.y() + 17, 130, 20);
    const QRectF name = m_titleName->frame();
    // The offsets chain from the icon: it ends at x 65, so the name starts at x 73, y 25 and the
    // button at x 203, y 18, ending at y 53.
    m_subButton->setFrame(name.right(), name.y() - 7, 35, 35);
}

void SubColumnCell::subButtonAction()
{
    if (m_delegate.changeSubButtonState)
        m_delegate.changeSubButtonState(tag());
}
