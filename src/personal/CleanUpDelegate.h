#pragma once

#include "widgets/BaseLoadMaskDelegate.h"

#include <atomic>

// The clearing of the offline article copies that a loading mask runs off the main thread.
// workEnded comes on the main thread once the mask is hidden, with whether the deletion
// succeeded.
class CleanUpDelegate : public BaseLoadMaskDelegate
{
    Q_OBJECT
public:
    using BaseLoadMaskDelegate::BaseLoadMaskDelegate;

    void doWork() override;
    void hudWasHidden(platform::ProgressHud *hud) override;
    // Deletes the copies; true when none is left.
    bool cleanup();

signals:
    void workEnded(bool cleaned);

private:
    std::atomic_bool m_cleaned = false;
};
