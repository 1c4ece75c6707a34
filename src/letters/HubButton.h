#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QSizeF>
#include <QString>

// A large button of the letters hubs: white, "qwlmd_btn_bg.png" while held, an icon at the
// left and a title over a subtitle, both grey and left aligned. The subtitle lies 8 points
// under the title whatever the title's height, so under a tall title it starts near the
// button's lower edge, where the button cuts it off.
class HubButton : public platform::Button
{
    Q_OBJECT
public:
    HubButton(const QRectF &frame, int tag, const QString &icon, const QString &title, const QSizeF &titleSize,
              const QString &subtitle, QWidget *parent = nullptr);

    platform::ImageView *iconView() const { return m_iconView; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *subtitleLabel() const { return m_subtitleLabel; }

private:
    QPointer<platform::ImageView> m_iconView;
    QPointer<platform::Label> m_titleLabel;
    QPointer<platform::Label> m_subtitleLabel;
};
