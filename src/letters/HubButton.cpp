#include "letters/HubButton.h"

#include "util/CommonUtil.h"

#include "platform/ui/Font.h"

using namespace platform;

HubButton::HubButton(const QRectF &frame, int tag, const QString &icon, const QString &title, const QSizeF &titleSize,
                     const QString &subtitle, QWidget *superview)
    : Button(frame, superview)
{
    setTag(tag);
    setBackgroundColor(Qt::white);
    setBackgroundImageNamed(QStringLiteral("qwlmd_btn_bg.png"), State::Highlighted);

    m_iconView = new ImageView(QRectF(20, 10, 40, 40), this);
    m_iconView->setImageNamed(icon);
    const double labelX = m_iconView->frame().right() + 20;
    const QRectF titleFrame(QPointF(labelX, 10), titleSize);
    m_titleLabel = makeLabel(titleFrame, title, 17, superview);
    m_subtitleLabel = makeLabel(QRectF(labelX, titleFrame.bottom() + 8, 200, 15), subtitle, 15, superview);
}

Label *HubButton::makeLabel(const QRectF &frameInButton, const QString &text, double fontSize, QWidget *superview)
{
    auto *label = new Label(frameInButton.translated(frame().topLeft()), superview);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#808080 ")));
    // As on the device, a tap on a label reaches the button beneath.
    label->setUserInteractionEnabled(false);
    return label;
}
