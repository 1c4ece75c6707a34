#pragma once

#include "Touch.h"

#include "platform/ui/ProgressHud.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>

#include <algorithm>

// Every message overlay that appears while it lives, caught as it is shown: a one-second
// message can come and go while the test's loop is held up by a page loading on a busy machine,
// so polling for it on screen can miss it.
class ShownMessages : public QObject
{
public:
    ShownMessages() { qApp->installEventFilter(this); }
    ~ShownMessages() override { qApp->removeEventFilter(this); }

    // Whether a message of the text has appeared over the view, waiting for it a while.
    bool shownIn(QWidget *view, const QString &text) const
    {
        return Touch::waitFor([&] {
            return std::any_of(m_shown.cbegin(), m_shown.cend(),
                               [&](const Shown &shown) { return shown.view == view && shown.text == text; });
        }, 10000);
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
    struct Shown
    {
        QPointer<QWidget> view;
        QString text;
    };
    QList<Shown> m_shown;
};
