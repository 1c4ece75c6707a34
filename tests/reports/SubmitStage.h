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
};
