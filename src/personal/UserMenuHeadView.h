#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <functional>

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
    platform::Button *searchBtn() const { return m_buttons[0]; }
    platform::Button *subBtn() const { return m_buttons[1]; }
    platform::Button *msgBtn() const { return m_buttons[2]; }
    platform::Button *favBtn() const { return m_buttons[3]; }

    void actionSearch();
    void actionSub();
    void actionMsg();
    void actionFav();
    // The tap on the banner, the avatar or the caption.
    virtual void imageTapped() = 0;

    static constexpr double bannerHeight = 214;
    static constexpr double barTop = 224;

protected:
    enum class Shortcut { Search, Sub, Msg, Fav };

    // Lays the banner; the subclass then lays its avatar and caption and calls finishBuilding().
    explicit UserMenuHeadView(const QRectF &frame, QWidget *parent = nullptr);
    void finishBuilding();
    // The delegate's slot for the shortcut; empty when the delegate does not answer it.
    virtual std::function<void()> delegateSlot(Shortcut shortcut) const = 0;

    static void call(const std::function<void()> &slot);

private:
    void addBar();

    platform::Button *m_buttons[4] = {};
};
