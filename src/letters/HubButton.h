#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPointer>
#include <QSizeF>
#include <QString>

// A large button of the letters hubs: white, "qwlmd_btn_bg.png" while held, an icon at the
// left and a title over a subtitle, both grey and left aligned. The subtitle lies 8 points
// under the title whatever the title's height, so under a tall title it runs past the button's
// lower edge. The labels therefore lie over the button in its superview, not inside it, where
// Qt would cut them off at the button's edge; taps on them reach the button.
class HubButton : public platform::Button
{
    Q_OBJECT
public:
    // Made in the superview together with its labels.
    HubButton(const QRectF &frame, int tag, const QString &icon, const QString &title, const QSizeF &titleSize,
              const QString &subtitle, QWidget *superview);

    platform::ImageView *iconView() const { return m_iconView; }
    // Both labels have their frames in the superview.
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Label *subtitleLabel() const { return m_subtitleLabel; }

private:
    platform::Label *makeLabel(const QRectF &frameInButton, const QString &text, double fontSize, QWidget *superview);

    QPointer<platform::ImageView> m_iconView;
    QPointer<platform::Label> m_titleLabel;
    QPointer<platform::Label> m_subtitleLabel;
};
