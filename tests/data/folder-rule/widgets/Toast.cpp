#include "widgets/Toast.h"

#include "util/StringUtil.h"
#include <shell/AppDelegate.h>
