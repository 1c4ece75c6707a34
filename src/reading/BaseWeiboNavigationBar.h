#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

#include <optional>

// The micro-blog screens' variant of the top bar: its title and buttons keep their places
// whatever the screen's width. A button whose image name is absent is not made.
class BaseWeiboNavigationBar : public platform::View
{
    Q_OBJECT
public:
    BaseWeiboNavigationBar(const std::optional<QString> &navBgImg, const std::optional<QString> &leftBtnBgImg,
                           const std::optional<QString> &rightBtnBgImg, const std::optional<QString> &extraBtnBgImg,
                           QWidget *parent = nullptr);

    platform::ImageView *background() const { return m_background; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *leftButton() const { return m_leftButton; }
    platform::Button *rightButton() const { return m_rightButton; }
    platform::Button *extraButton() const { return m_extraButton; }

private:
    platform::Button *makeButton(const std::optional<QString> &imageName, const QRectF &frame);

    QPointer<platform::ImageView> m_background;
    QPointer<platform::Label> m_titleLabel;
    QPointer<platform::Button> m_leftButton;
    QPointer<platform::Button> m_rightButton;
    QPointer<platform::Button> m_extraButton;
};
