#include "personal/Login.h"

#include "columns/TitleEntity.h"
#include "reading/Article.h"
#include <plist/plist.h>
