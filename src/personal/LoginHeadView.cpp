#include "personal/LoginHeadView.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

LoginHeadView::LoginHeadView(const QRectF &frame, QWidget *parent)
    : UserMenuHeadView(frame, parent)
{
    const QRectF avatarFrame((platform::Screen::width() - 120) / 2.0, 64, 120, 120);
    auto *avatar = new platform::ImageView(avatarFrame, this);
    avatar->setImageNamed(QStringLiteral("right_headImage.png"));
    avatar->layer()->setCornerRadius(40);
    avatar->setClipsToBounds(true);
    auto *caption = new platform::Label(QRectF(avatarFrame.x(), avatarFrame.bottom() - 10, 120, 20), this);
    caption->setText(QStringLiteral("登录"));
    caption->setTextColor(Qt::white);
    caption->setFont(platform::Font::systemFontOfSize(18));
    caption->setTextAlignment(Qt::AlignHCenter);
    finishBuilding();
}

void LoginHeadView::imageTapped()
{
    call(m_delegate.pushToLoginViewController);
}

std::function<void()> LoginHeadView::delegateSlot(Shortcut shortcut) const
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
