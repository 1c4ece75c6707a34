#pragma once

#include "platform/ui/Retention.h"
#include "platform/ui/ViewBase.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace platform {

class Button;
class View;

// The device's action sheet before system version 8: a panel of buttons sliding up from the
// bottom over a dimmed window. Buttons are numbered in order: the destructive one, the others,
// then the cancel one. Views a caller adds lie over the panel, which grows to hold them. A
// tapped button closes the sheet and goes to the delegate's optional clickedButtonAtIndex.
// Closed, a sheet that a screen keeps (keepBy) waits to be shown again; any other goes.
class ActionSheet : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    using ClickedButtonAtIndex = std::function<void(ActionSheet *sheet, int buttonIndex)>;

    explicit ActionSheet(const QString &title = {}, const QString &cancelButtonTitle = {},
                         const QString &destructiveButtonTitle = {}, const QStringList &otherButtonTitles = {});
    ~ActionSheet() override;

    QString title() const { return m_title; }
    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_titles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_titles.value(index); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    QList<Button *> buttons() const { return m_buttons; }

    void setClickedButtonAtIndex(ClickedButtonAtIndex delegateCall) { m_clicked = std::move(delegateCall); }
    bool delegateAnswersClickedButtonAtIndex() const { return static_cast<bool>(m_clicked); }

    void keepBy(QObject *owner) { m_retention.keepBy(owner); }

    // Slides up over the window that holds the view.
    void showInView(QWidget *view);
    bool isVisibleOnScreen() const { return m_onScreen; }
    // Closes as if the button had been tapped; the delegate hears of it.
    void dismissWithClickedButtonIndex(int index, bool animated);

    static constexpr double rowHeight = 44;
    static constexpr double slideSeconds = 0.3;

signals:
    void dismissed(int buttonIndex);

private:
    void layoutButtons();

    QString m_title;
    QStringList m_titles;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    QString m_cancelTitle;
    QList<Button *> m_buttons;
    QList<QWidget *> m_ownViews;
    QPointer<View> m_backdrop;
    bool m_onScreen = false;
    ClickedButtonAtIndex m_clicked;
    Retention m_retention{this};
};

} // namespace platform
