#include "personal/UserMenuHeadView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {
const QColor grey = QColor(251, 251, 251);
const QColor lineColor = QColor(224, 224, 224);
} // namespace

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
    addBar();
}

void UserMenuHeadView::addBar()
{
    const double w = platform::Screen::width();
    auto *bottom = new platform::View(QRectF(0, barTop + 0.5, w, w * 0.25 - 1), this);
    bottom->setBackgroundColor(grey);
    auto *upLine = new platform::View(QRectF(0, barTop, w, 0.5), this);
    upLine->setBackgroundColor(lineColor);
    auto *downLine = new platform::View(QRectF(0, bottom->frame().bottom(), w, 0.5), this);
    downLine->setBackgroundColor(lineColor);

    struct Item
    {
        Shortcut shortcut;
        const char *icon;
        QString caption;
        void (UserMenuHeadView::*action)();
    };
    const Item items[4] = {
        {Shortcut::Search, "app_searchBtn", QStringLiteral("搜索"), &UserMenuHeadView::actionSearch},
        {Shortcut::Sub, "app_subBtn", QStringLiteral("订阅"), &UserMenuHeadView::actionSub},
        {Shortcut::Msg, "app_msgBtn", QStringLiteral("消息"), &UserMenuHeadView::actionMsg},
        {Shortcut::Fav, "app_favBtn", QStringLiteral("收藏"), &UserMenuHeadView::actionFav},
    };
    const double quarter = w / 4;
    for (int i = 0; i < 4; ++i) {
        auto *button = new platform::Button(QRectF(i * quarter, 0, quarter, quarter), bottom);
        button->setBackgroundImageNamed(QStringLiteral("right_bg"), platform::Button::State::Highlighted);
        connect(button, &platform::Button::touchUpInside, this, items[i].action);
        m_buttons[i] = button;
    }
    const double separators[3] = {quarter - 1, w / 2, 3 * quarter + 1};
    for (int i = 0; i < 4; ++i) {
        const double x = i * quarter;
        auto *icon = new platform::ImageView(QRectF(x + (quarter - 20) / 2, 15, 20, 20), bottom);
        icon->setImageNamed(QString::fromLatin1(items[i].icon));
        auto *caption = new platform::Label(QRectF(x + (quarter - 40) / 2, 45, 40, 20), bottom);
        caption->setText(items[i].caption);
        caption->setFont(platform::Font::systemFontOfSize(16));
        caption->setTextAlignment(Qt::AlignHCenter);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (i < 3) {
            auto *line = new platform::View(QRectF(separators[i], 0, 0.5, quarter), bottom);
            line->setBackgroundColor(lineColor);
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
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
