#pragma once

#include "personal/ShortcutBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <functional>
#include <utility>

namespace platform {
class ImageView;
class Label;
}

// What the two user-menu headers share: the banner, the grey bar of four shortcuts (search,
// subscriptions, messages, favourites) and a tap anywhere else on the header. Every frame is
// computed once from the screen's width; there is no layout pass.
class UserMenuHeadView : public platform::View
{
    Q_OBJECT
public:
    platform::Button *searchBtn() const { return m_bar->button(Shortcut::Search); }
    platform::Button *subBtn() const { return m_bar->button(Shortcut::Sub); }
    platform::Button *msgBtn() const { return m_bar->button(Shortcut::Msg); }
    platform::Button *favBtn() const { return m_bar->button(Shortcut::Fav); }

    void actionSearch();
    void actionSub();
    void actionMsg();
    void actionFav();
    // The tap on the banner, the avatar or the caption.
    virtual void imageTapped() = 0;

    static constexpr double bannerHeight = 214;
    static constexpr double barTop = 224;

protected:
    using Shortcut = ShortcutBar::Shortcut;

    // Lays the banner; the subclass then lays its avatar and caption and calls finishBuilding().
    explicit UserMenuHeadView(const QRectF &frame, QWidget *parent = nullptr);
    // The round avatar of the side, centred at top, and the white caption "登录" under it,
    // gap below the avatar (a negative gap lays it over the avatar's foot).
    std::pair<platform::ImageView *, platform::Label *> addAvatar(double side, double top, double gap);
    void finishBuilding();
    // The delegate's slot for the shortcut; empty when the delegate does not answer it.
    virtual std::function<void()> delegateSlot(Shortcut shortcut) const = 0;
    template<typename Delegate>
    static std::function<void()> shortcutSlot(const Delegate &delegate, Shortcut shortcut)
    {
        switch (shortcut) {
        case Shortcut::Search:
            return delegate.actionSearch;
        case Shortcut::Sub:
            return delegate.actionSub;
        case Shortcut::Msg:
            return delegate.actionMsg;
        case Shortcut::Fav:
            return delegate.actionFav;
        }
        return {};
    }

    static void call(const std::function<void()> &slot);

private:
    ShortcutBar *m_bar = nullptr;
};
