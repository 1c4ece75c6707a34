#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

#include <optional>

// The photo browser's 64-point top bar: a background picture, a title and up to three image
// buttons at fixed places (back on the left, two on the right). A button whose picture name is
// absent is not made; the screen moves the buttons and wires them.
class BasePhotoNavigationBar : public platform::View
{
    Q_OBJECT
public:
    BasePhotoNavigationBar(const std::optional<QString> &navBgImg, const std::optional<QString> &leftBtnBgImg,
                           const std::optional<QString> &rightBtnBgImg, const std::optional<QString> &extraBtnBgImg,
                           QWidget *parent = nullptr);

    platform::ImageView *background() const { return m_background; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    platform::Button *leftButton() const { return m_leftButton; }
    platform::Button *rightButton() const { return m_rightButton; }
    platform::Button *extraButton() const { return m_extraButton; }

    static constexpr double height = 64;

private:
    platform::Button *makeButton(const std::optional<QString> &imageName, const QRectF &frame);

    QPointer<platform::ImageView> m_background;
    QPointer<platform::Label> m_titleLabel;
    QPointer<platform::Button> m_leftButton;
    QPointer<platform::Button> m_rightButton;
    QPointer<platform::Button> m_extraButton;
};
