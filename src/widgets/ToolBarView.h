#pragma once

#include "widgets/ToolBarViewDelegate.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NumberBadge.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QString>

#include <optional>

// The 44-point bar along the bottom of the article screens: back, comment (with the comment
// count badge), font size, favourite, share and source page. A button whose image name is
// absent is not made. Presses go to the delegate when it answers them; owners may add their
// own actions to the buttons.
class ToolBarView : public platform::View
{
    Q_OBJECT
public:
    ToolBarView(const std::optional<QString> &imageNamed, const std::optional<QString> &backName,
                const std::optional<QString> &fontBg, const std::optional<QString> &comBg,
                const std::optional<QString> &collName, const std::optional<QString> &shareName,
                const std::optional<QString> &originName, QWidget *parent = nullptr);

    ToolBarViewDelegate delegate() const { return m_delegate; }
    void setDelegate(ToolBarViewDelegate delegate) { m_delegate = std::move(delegate); }

    platform::ImageView *background() const { return m_background; }
    void setBackground(platform::ImageView *background) { m_background = background; }
    platform::Button *backButton() const { return m_backButton; }
    void setBackButton(platform::Button *button) { m_backButton = button; }
    platform::Button *commentButton() const { return m_commentButton; }
    void setCommentButton(platform::Button *button) { m_commentButton = button; }
    platform::Button *collectButton() const { return m_collectButton; }
    void setCollectButton(platform::Button *button) { m_collectButton = button; }
    platform::Button *shareButton() const { return m_shareButton; }
    void setShareButton(platform::Button *button) { m_shareButton = button; }
    platform::Button *originButton() const { return m_originButton; }
    void setOriginButton(platform::Button *button) { m_originButton = button; }
    platform::Button *setFontButton() const { return m_setFontButton; }
    void setSetFontButton(platform::Button *button) { m_setFontButton = button; }
    platform::NumberBadge *thingEndBadge() const { return m_thingEndBadge; }
    void setThingEndBadge(platform::NumberBadge *badge) { m_thingEndBadge = badge; }

    void actionBack();
    void actionComment();
    void actionSetFont();
    void actionCollect();
    void actionShare();
    void actionOrigin();

    static constexpr double height = 44;

private:
    platform::Button *makeButton(const QString &imageName, const std::optional<QString> &highlightedName,
                                 void (ToolBarView::*action)());
    void send(const std::function<void()> ToolBarViewDelegate::*operation) const;

    ToolBarViewDelegate m_delegate;
    QPointer<platform::ImageView> m_background;
    QPointer<platform::Button> m_backButton;
    QPointer<platform::Button> m_commentButton;
    QPointer<platform::Button> m_collectButton;
    QPointer<platform::Button> m_shareButton;
    QPointer<platform::Button> m_originButton;
    QPointer<platform::Button> m_setFontButton;
    QPointer<platform::NumberBadge> m_thingEndBadge;
};
