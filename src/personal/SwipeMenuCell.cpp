#include "personal/SwipeMenuCell.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeTableViewCellDelegate.h"
#include "platform/ui/View.h"
#include "util/CommonUtil.h"
#include "widgets/Palette.h"

using namespace platform;

SwipeMenuCell::SwipeMenuCell(Style style, const QString &reuseIdentifier, QWidget *parent)
    : SwipeTableViewCell(style, reuseIdentifier, parent)
    , m_titleName(new Label(actualContentView()))
    , m_titleimage(new ImageView(actualContentView()))
    , m_bottomBorder(new View(contentView()))
{
    contentView()->setBackgroundColor(Palette::pageBackground());
    actualContentView()->setFrame(0, 0, 320, 69);
    actualContentView()->setBackgroundColor(Palette::pageBackground());
    contextMenuView()->setBackgroundColor(Palette::pageBackground());
    setMoreOptionsButtonTitle(QStringLiteral("置顶"));
    setDeleteButtonTitle(QStringLiteral("删除"));

    m_titleName->setFont(Font::systemFontOfSize(17));
    m_titleName->setTextColor(Palette::cellTitleText());
    m_titleName->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleName->setNumberOfLines(1);
    m_titleName->setBackgroundColor(Qt::transparent);
    m_titleimage->layer()->setCornerRadius(6);
    m_titleimage->setClipsToBounds(true);
    m_bottomBorder->setBackgroundColor(QColor(170, 170, 170));
    m_bottomBorder->setAlpha(0.5);
}

Button *SwipeMenuCell::moreButton()
{
    if (!m_moreOptionsButton) {
        m_moreOptionsButton = new Button(contextMenuView());
        m_moreOptionsButton->layer()->setCornerRadius(buttonSize / 2);
        m_moreOptionsButton->setBackgroundColor(Palette::pageBackground());
        m_moreOptionsButton->layer()->setBorderWidth(0.5);
        m_moreOptionsButton->layer()->setBorderColor(QColor(151, 151, 151));
        m_moreOptionsButton->setTitleFont(Font::systemFontOfSize(14));
        m_moreOptionsButton->setTitleColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
        connect(m_moreOptionsButton, &Button::touchUpInside, this, &SwipeMenuCell::moreButtonTapped);
    }
    return m_moreOptionsButton;
}

Button *SwipeMenuCell::removeButton()
{
    if (!m_deleteButton && m_editable) {
        m_deleteButton = new Button(contextMenuView());
        m_deleteButton->layer()->setCornerRadius(buttonSize / 2);
        m_deleteButton->setBackgroundColor(Palette::alertRed());
        m_deleteButton->setTitleColor(Qt::white);
        m_deleteButton->setTitleFont(Font::systemFontOfSize(14));
        connect(m_deleteButton, &Button::touchUpInside, this, &SwipeMenuCell::deleteButtonTapped);
    }
    return m_deleteButton;
}

void SwipeMenuCell::setEditable(bool editable)
{
    if (editable == m_editable)
        return;
    m_editable = editable;
    if (!editable)
        delete m_deleteButton.data();
    else if (editable)
        removeButton()->setTitle(m_deleteButtonTitle);
    layoutSubviews();
}

void SwipeMenuCell::setMoreOptionsButtonTitle(const QString &title)
{
    m_moreOptionsButtonTitle = title;
    moreButton()->setTitle(title);
    layoutSubviews();
}

void SwipeMenuCell::setDeleteButtonTitle(const QString &title)
{
    m_deleteButtonTitle = title;
    if (Button *button = removeButton())
        button->setTitle(title);
    layoutSubviews();
}

double SwipeMenuCell::contextMenuWidth() const
{
    return (m_deleteButton ? buttonSize : 0) + (m_moreOptionsButton ? buttonSize : 0);
}

void SwipeMenuCell::moreButtonTapped()
{
    if (delegate())
        delegate()->contextMenuCellDidSelectMoreOption(this);
}

void SwipeMenuCell::deleteButtonTapped()
{
    if (delegate() && delegate()->answersContextMenuCellDidSelectDeleteOption())
        delegate()->contextMenuCellDidSelectDeleteOption(this);
}

void SwipeMenuCell::layoutSubviews()
{
    SwipeTableViewCell::layoutSubviews();
    const double width = bounds().width();
    if (m_deleteButton)
        m_deleteButton->setFrame(width - 50, 15, buttonSize, buttonSize);
    if (m_moreOptionsButton)
        m_moreOptionsButton->setFrame(width - 105, 15, buttonSize, buttonSize);
    m_titleimage->setFrame(15, 8, 50, 50);
    m_titleName->setFrame(73, 23, 200, 20);
    // A point is a pixel here: the device's half-point hairline is drawn one point thick, on the
    // row's last line of pixels, where a half-point frame would round to nothing.
    m_bottomBorder->setFrame(0, contentView()->height() - 1, Screen::width(), 1);
}

Button *SwipeMenuCell::moreOptionsButton() const
{
    return m_moreOptionsButton;
}

Button *SwipeMenuCell::deleteButton() const
{
    return m_deleteButton;
}
