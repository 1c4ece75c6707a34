#pragma once

#include "platform/ui/Retention.h"
#include "platform/ui/ViewBase.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace platform {

class Button;

// The device's alert view before system version 8: a box over a dimmed window with a title, a
// message and buttons numbered from 0, the cancel button first. A tapped button dismisses the
// alert and is reported to the delegate's optional clickedButtonAtIndex. Dismissed, an alert
// that a screen keeps (keepBy) waits to be shown again; any other goes.
class AlertView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    using ClickedButtonAtIndex = std::function<void(AlertView *alert, int buttonIndex)>;

    AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
              const QStringList &otherButtonTitles = {});

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int addButtonWithTitle(const QString &title);
    QList<Button *> buttons() const { return m_buttons; }

    void setClickedButtonAtIndex(ClickedButtonAtIndex delegateCall) { m_clicked = std::move(delegateCall); }
    bool delegateAnswersClickedButtonAtIndex() const { return static_cast<bool>(m_clicked); }

    void keepBy(QObject *owner) { m_retention.keepBy(owner); }

    // Lays the alert over the device window (or the active window), above everything, and fades
    // it in; while another alert shows, this one waits its turn in the window's order, as the
    // device shows one alert at a time in the order they came. Laid in no window (there is
    // none), it has no parent.
    void show();
    bool isVisibleOnScreen() const { return m_onScreen; }
    // Closes as if the button had been tapped, without telling the delegate.
    void dismissWithClickedButtonIndex(int index, bool animated);

    static constexpr double boxWidth = 270;

signals:
    void dismissed(int buttonIndex);

private:
    void present();
    void layoutBox();
    void tapped(int index);

    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    int m_cancelIndex = -1;
    QList<Button *> m_buttons;
    QWidget *m_box = nullptr;
    bool m_onScreen = false;
    bool m_waiting = false;
    ClickedButtonAtIndex m_clicked;
    Retention m_retention{this};
};

} // namespace platform
