#pragma once

#include "SideMenuStage.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"

// The report screens, pushed and presented on the root navigation, with their alerts answered.
struct SubmitStage : SideMenuStage
{
    using SideMenuStage::SideMenuStage;

    // The newest alert shown over the window; null when none shows.
    platform::AlertView *alert() const
    {
        const QList<platform::AlertView *> alerts = ViewQuery::allOf<platform::AlertView>(window.get(), false);
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    // Waits for an alert with the message and taps its button.
    bool answerAlert(const QString &message, int buttonIndex)
    {
        platform::AlertView *shown = nullptr;
        if (!Touch::waitFor([&] {
                for (platform::AlertView *candidate : ViewQuery::allOf<platform::AlertView>(window.get(), false)) {
                    if (candidate->message() == message && candidate->isVisibleOnScreen())
                        shown = candidate;
                }
                return shown != nullptr;
            }))
            return false;
        Touch::tap(shown->buttons().value(buttonIndex));
        return true;
    }
};
