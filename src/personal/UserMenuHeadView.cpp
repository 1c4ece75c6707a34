#include "personal/UserMenuHeadView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

UserMenuHeadView::UserMenuHeadView(const QRectF &frame, QWidget *parent)
    : platform::View(frame, parent)
{
    auto *banner = new platform::ImageView(QRectF(0, 0, platform::Screen::width(), bannerHeight), this);
    banner->setImageNamed(QStringLiteral("app_header.jpg"));
}

std::pair<platform::ImageView *, platform::Label *> UserMenuHeadView::addAvatar(double side, double top, double gap)
{
    const QRectF avatarFrame((platform::Screen::width() - side) / 2.0, top, side, side);
    auto *avatar = new platform::ImageView(avatarFrame, this);
    avatar->layer()->setCornerRadius(40);
    avatar->setClipsToBounds(true);
    auto *caption = new platform::Label(QRectF(avatarFrame.x(), avatarFrame.bottom() + gap, side, 20), this);
    caption->setText(QStringLiteral("登录"));
    caption->setTextColor(Qt::white);
    caption->setFont(platform::Font::systemFontOfSize(18));
    caption->setTextAlignment(Qt::AlignHCenter);
    return {avatar, caption};
}

void UserMenuHeadView::finishBuilding()
{
    auto *tap = new platform::TapGestureRecognizer(this);
    connect(tap, &platform::GestureRecognizer::triggered, this, [this] { imageTapped(); });
    m_bar = new ShortcutBar(barTop, this);
    connect(searchBtn(), &platform::Button::touchUpInside, this, &UserMenuHeadView::actionSearch);
    connect(subBtn(), &platform::Button::touchUpInside, this, &UserMenuHeadView::actionSub);
    connect(msgBtn(), &platform::Button::touchUpInside, this, &UserMenuHeadView::actionMsg);
    connect(favBtn(), &platform::Button::touchUpInside, this, &UserMenuHeadView::actionFav);
}

void UserMenuHeadView::call(const std::function<void()> &slot)
{
    if (slot)
        slot();
}

void UserMenuHeadView::actionSearch()
{
    call(delegateSlot(Shortcut::Search));
}

void UserMenuHeadView::actionSub()
{
    call(delegateSlot(Shortcut::Sub));
}

void UserMenuHeadView::actionMsg()
{
    call(delegateSlot(Shortcut::Msg));
}

void UserMenuHeadView::actionFav()
{
    call(delegateSlot(Shortcut::Fav));
}
