#include "letters/Letter.h"

#include "columns/TitleEntity.h"
#include "reports/Report.h"
#include "shell/AppDelegate.h"
