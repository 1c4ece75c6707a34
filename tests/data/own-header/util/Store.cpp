#include "util/Store.h"

#include <QString>
