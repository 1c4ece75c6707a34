#include "columns/List.h"

#include "widgets/Toast.h"
#include "reading/Article.h"
// #include "personal/LoginDao.h"
#include "../reading/Article.h"
