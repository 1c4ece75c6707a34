#include "personal/SuccessfulLoginView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

SuccessfulLoginView::SuccessfulLoginView(const QRectF &frame, QWidget *parent)
    : UserMenuHeadView(frame, parent)
{
    const QRectF avatarFrame((platform::Screen::width() - 80) / 2.0, 84, 80, 80);
    m_heardImage = new platform::ImageView(avatarFrame, this);
    m_heardImage->layer()->setCornerRadius(40);
    m_heardImage->setClipsToBounds(true);
    m_userName = new platform::Label(QRectF(avatarFrame.x(), avatarFrame.bottom() + 5, 80, 20), this);
    m_userName->setText(QStringLiteral("登录"));
    m_userName->setTextColor(Qt::white);
    m_userName->setFont(platform::Font::systemFontOfSize(18));
    m_userName->setTextAlignment(Qt::AlignHCenter);
    finishBuilding();
}

void SuccessfulLoginView::imageTapped()
{
    call(m_delegate.loginOut);
}

std::function<void()> SuccessfulLoginView::delegateSlot(Shortcut shortcut) const
{
    switch (shortcut) {
    case Shortcut::Search:
        return m_delegate.actionSearch;
    case Shortcut::Sub:
        return m_delegate.actionSub;
    case Shortcut::Msg:
        return m_delegate.actionMsg;
    case Shortcut::Fav:
        return m_delegate.actionFav;
    }
    return {};
}
