#pragma once

#include "columns/TitleEntity.h"
#include "personal/LoginDao.h"
