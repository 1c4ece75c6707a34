#include "util/Store.h"

#include "platform/core/Settings.h"
#include "widgets/LoadMask.h"
