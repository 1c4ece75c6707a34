#pragma once

#include <QObject>

namespace platform {
class ProgressHud;
}

// The work a loading mask runs, and its answer when the mask's overlay has been hidden.
class BaseLoadMaskDelegate : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Runs off the main thread: subclasses put their work here and touch no view.
    virtual void doWork();
    // On the main thread, once the overlay is hidden: takes it out of its view.
    virtual void hudWasHidden(platform::ProgressHud *hud);
};
