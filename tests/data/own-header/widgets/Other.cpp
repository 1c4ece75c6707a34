#include "util/Store.h"
#include "widgets/Other.h"
