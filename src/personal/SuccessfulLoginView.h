#pragma once

#include "personal/UserMenuHeadView.h"

namespace platform {
class ImageView;
class Label;
}

// An empty slot is a call the delegate does not answer.
struct SuccessfulLoginViewelegate
{
    std::function<void()> loginOut;
    std::function<void()> actionSearch;
    std::function<void()> actionSub;
    std::function<void()> actionMsg;
    std::function<void()> actionFav;
};

// The user menu's header while somebody is signed in: the user's picture and name, and a tap
// on it signs out at once.
class SuccessfulLoginView : public UserMenuHeadView
{
    Q_OBJECT
public:
    explicit SuccessfulLoginView(const QRectF &frame, QWidget *parent = nullptr);

    void setDelegate(SuccessfulLoginViewelegate delegate) { m_delegate = std::move(delegate); }
    platform::ImageView *heardImage() const { return m_heardImage; }
    platform::Label *userName() const { return m_userName; }
    void imageTapped() override;

protected:
    std::function<void()> delegateSlot(Shortcut shortcut) const override;

private:
    SuccessfulLoginViewelegate m_delegate;
    platform::ImageView *m_heardImage;
    platform::Label *m_userName;
};
