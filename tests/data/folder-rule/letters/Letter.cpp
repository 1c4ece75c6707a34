#include "letters/Letter.h"

#include "personal/LoginDao.h"
#include "reports/Report.h"
#include "shell/AppDelegate.h"
