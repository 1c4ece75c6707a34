#pragma once

#include "widgets/BaseLoadMaskDelegate.h"

#include "platform/ui/ProgressHud.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>


// A progress overlay over a view that shows while a piece of work runs on a thread of its own,
// then hides on the main thread and tells its delegate.
class LoadMask
{
public:
    // The overlay covers the view only, whatever the flag says.
    LoadMask(QWidget *view, bool isFullWindow);

    // The work object: its doWork runs on show(), and it hears when the overlay was hidden.
    // Held weakly; the owner keeps it while the overlay shows.
    BaseLoadMaskDelegate *delegate() const { return m_delegate; }
    void setDelegate(BaseLoadMaskDelegate *delegate);

    void show();
    void showWithOutDelegate();
    // The target performs the operation with the argument on a new thread while the overlay
    // shows.
    template<typename Target>
    void showWhileExecuting(void (Target::*operation)(const QVariant &), Target *target, const QVariant &object)
    {
        run([=] { (target->*operation)(object); });
    }

    // 1 pie, 2 ring, 3 text only, any other value a spinner.
    void setMode(int mode);
    // Text alone in a box 150 points below the centre, whatever the flag says.
    void textOnly(bool flag);
    void customImage(const QPixmap &image);
    void dimBackGround(bool flag);
    void setLabText(const QString &text, const QString &detailText);
    void setProgress(float progress);
    void close();
    static void closeAll(QWidget *view);

    platform::ProgressHud *hud() const { return m_hud; }

private:
    void run(std::function<void()> work);

    QPointer<platform::ProgressHud> m_hud;
    QPointer<BaseLoadMaskDelegate> m_delegate;
};
