#include "letters/HubButton.h"

#include "util/CommonUtil.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

HubButton::HubButton(const QRectF &frame, int tag, const QString &icon, const QString &title, const QSizeF &titleSize,
                     const QString &subtitle, QWidget *parent)
    : Button(frame, parent)
{
    setTag(tag);
    setBackgroundColor(Qt::white);
    setBackgroundImageNamed(QStringLiteral("qwlmd_btn_bg.png"), State::Highlighted);

    m_iconView = new ImageView(QRectF(20, 10, 40, 40), this);
    m_iconView->setImageNamed(icon);
    const QColor grey = CommonUtil::colorWithHexString(QStringLiteral("#808080 "));
    const double labelX = m_iconView->frame().right() + 20;

    m_titleLabel = new Label(QRectF(QPointF(labelX, 10), titleSize), this);
    m_titleLabel->setText(title);
    m_titleLabel->setFont(Font::systemFontOfSize(17));
    m_titleLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setTextColor(grey);

    m_subtitleLabel = new Label(QRectF(labelX, m_titleLabel->frame().bottom() + 8, 200, 15), this);
    m_subtitleLabel->setText(subtitle);
    m_subtitleLabel->setFont(Font::systemFontOfSize(15));
    m_subtitleLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_subtitleLabel->setTextColor(grey);
    // As on the device, a tap on a label reaches the button.
    m_titleLabel->setUserInteractionEnabled(false);
    m_subtitleLabel->setUserInteractionEnabled(false);
}
