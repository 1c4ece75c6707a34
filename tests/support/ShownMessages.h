#pragma once

#include "Touch.h"
#include "ViewQuery.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHud.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <algorithm>

// The messages over a view: its timed text overlays as they show now, and the alerts over a
// window. An object of the class also catches every overlay that appears while it lives: a
// one-second message can come and go while the test's loop is held up by a page loading on a
// busy machine, so polling for it on screen can miss it.
class ShownMessages : public QObject
{
public:
    // How far an overlay must have come to count: laid over the view at all, showing (from its
    // fade-in to its fade-out), or showing fully faded in.
    enum class Phase { Laid, Showing, FadedIn };

    // The overlays directly over the view, newest last, without the one left out (a screen's own
    // loading overlay).
    static QList<platform::ProgressHud *> huds(QWidget *view, Phase phase = Phase::Laid,
                                               const platform::ProgressHud *except = nullptr)
    {
        QList<platform::ProgressHud *> found = platform::ProgressHud::allHudsForView(view);
        found.removeIf([&](platform::ProgressHud *hud) { return hud == except || !reached(hud, phase); });
        return found;
    }

    static QStringList texts(QWidget *view, Phase phase = Phase::Laid, const platform::ProgressHud *except = nullptr)
    {
        QStringList found;
        for (platform::ProgressHud *hud : huds(view, phase, except))
            found.append(hud->labelText());
        return found;
    }

    // The newest overlay of the text (of any text when it is empty), once one has come that far;
    // null if none did in time.
    static platform::ProgressHud *waitForHud(QWidget *view, const QString &text = {}, Phase phase = Phase::Showing,
                                             int timeoutMilliseconds = 10000)
    {
        platform::ProgressHud *found = nullptr;
        Touch::waitFor([&] {
            const QList<platform::ProgressHud *> candidates = huds(view, phase);
            const auto match = std::find_if(candidates.crbegin(), candidates.crend(), [&](platform::ProgressHud *hud) {
                return text.isEmpty() || hud->labelText() == text;
            });
            found = match == candidates.crend() ? nullptr : *match;
            return found != nullptr;
        }, timeoutMilliseconds);
        return found;
    }

    static bool waitFor(QWidget *view, const QString &text, Phase phase = Phase::Showing, int timeoutMilliseconds = 10000)
    {
        return waitForHud(view, text, phase, timeoutMilliseconds) != nullptr;
    }

    // The alerts on screen over the window, newest last.
    static QList<platform::AlertView *> alerts(QWidget *window)
    {
        QList<platform::AlertView *> shown = ViewQuery::allOf<platform::AlertView>(window, false);
        shown.removeIf([](platform::AlertView *alert) { return !alert->isVisibleOnScreen(); });
        return shown;
    }

    ShownMessages() { qApp->installEventFilter(this); }
    ~ShownMessages() override { qApp->removeEventFilter(this); }

    // Whether a message of the text has appeared over the view since the object was made,
    // waiting for it a while.
    bool shownIn(QWidget *view, const QString &text) const
    {
        return Touch::waitFor([&] {
            return std::any_of(m_shown.cbegin(), m_shown.cend(),
                               [&](const Shown &shown) { return shown.view == view && shown.text == text; });
        }, 10000);
    }

    // The texts of the overlays that have appeared over the view since the object was made, in
    // the order they came, without waiting.
    QStringList textsShownOver(QWidget *view) const
    {
        QStringList texts;
        for (const Shown &shown : m_shown) {
            if (shown.view == view)
                texts.append(shown.text);
        }
        return texts;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *hud = qobject_cast<platform::ProgressHud *>(watched))
                m_shown.append({hud->parentWidget(), hud->labelText()});
        }
        return false;
    }

private:
    static bool reached(const platform::ProgressHud *hud, Phase phase)
    {
        switch (phase) {
        case Phase::Laid:
            return true;
        case Phase::Showing:
            return hud->isShowing();
        case Phase::FadedIn:
            return hud->isShowing() && hud->alpha() >= 1.0;
        }
        return false;
    }

    struct Shown
    {
        QPointer<QWidget> view;
        QString text;
    };
    QList<Shown> m_shown;
};
