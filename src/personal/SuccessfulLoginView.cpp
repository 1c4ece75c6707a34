#include "personal/SuccessfulLoginView.h"

#include <tuple>

SuccessfulLoginView::SuccessfulLoginView(const QRectF &frame, QWidget *parent)
    : UserMenuHeadView(frame, parent)
{
    std::tie(m_heardImage, m_userName) = addAvatar(80, 84, 5);
    finishBuilding();
}

void SuccessfulLoginView::imageTapped()
{
    call(m_delegate.loginOut);
}

std::function<void()> SuccessfulLoginView::delegateSlot(Shortcut shortcut) const
{
    return shortcutSlot(m_delegate, shortcut);
}
