#pragma once

#include "columns/ScreenMakers.h"

// Every screen the client opens: the columns' own and those each subsystem's makers build.
ScreenMakers clientScreenMakers();
