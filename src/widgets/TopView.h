#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

#include <optional>

// The 64-point bar across the top of nearly every screen: a background, a centred title and up
// to three image buttons. It only builds and places its parts; the owning screen sets the title,
// the colour and the actions. A part whose image name is absent is not made.
class TopView : public platform::View
{
    Q_OBJECT
public:
    TopView(const std::optional<QString> &navBgImg, const std::optional<QString> &leftBtnBgImg,
            const std::optional<QString> &rightBtnBgImg, const std::optional<QString> &extraBtnBgImg,
            QWidget *parent = nullptr);

    platform::ImageView *background() const { return m_background; }
    void setBackground(platform::ImageView *background) { m_background = background; }
    platform::Label *titleLabel() const { return m_titleLabel; }
    void setTitleLabel(platform::Label *titleLabel) { m_titleLabel = titleLabel; }
    platform::Button *leftButton() const { return m_leftButton; }
    void setLeftButton(platform::Button *button) { m_leftButton = button; }
    platform::Button *rightButton() const { return m_rightButton; }
    void setRightButton(platform::Button *button) { m_rightButton = button; }
    platform::Button *extraButton() const { return m_extraButton; }
    void setExtraButton(platform::Button *button) { m_extraButton = button; }

    static constexpr double height = 64;

private:
    platform::Button *makeButton(const QString &imageName, const QRectF &frame);

    QPointer<platform::ImageView> m_background;
    QPointer<platform::Label> m_titleLabel;
    QPointer<platform::Button> m_leftButton;
    QPointer<platform::Button> m_rightButton;
    QPointer<platform::Button> m_extraButton;
};
