#pragma once

#include "personal/UserMenuHeadView.h"

// An empty slot is a call the delegate does not answer.
struct LoginHeadViewDelegate
{
    std::function<void()> pushToLoginViewController;
    std::function<void()> actionSearch;
    std::function<void()> actionSub;
    std::function<void()> actionMsg;
    std::function<void()> actionFav;
};

// The user menu's header while nobody is signed in: a tap on it asks for sign-in.
class LoginHeadView : public UserMenuHeadView
{
    Q_OBJECT
public:
    explicit LoginHeadView(const QRectF &frame, QWidget *parent = nullptr);

    void setDelegate(LoginHeadViewDelegate delegate) { m_delegate = std::move(delegate); }
    void imageTapped() override;

protected:
    std::function<void()> delegateSlot(Shortcut shortcut) const override;

private:
    LoginHeadViewDelegate m_delegate;
};
