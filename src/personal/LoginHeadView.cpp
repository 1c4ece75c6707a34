#include "personal/LoginHeadView.h"

#include "platform/ui/ImageView.h"

LoginHeadView::LoginHeadView(const QRectF &frame, QWidget *parent)
    : UserMenuHeadView(frame, parent)
{
    addAvatar(120, 64, -10).first->setImageNamed(QStringLiteral("right_headImage.png"));
    finishBuilding();
}

void LoginHeadView::imageTapped()
{
    call(m_delegate.pushToLoginViewController);
}

std::function<void()> LoginHeadView::delegateSlot(Shortcut shortcut) const
{
    return shortcutSlot(m_delegate, shortcut);
}
