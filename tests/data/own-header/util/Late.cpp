#include <QString>
#include "util/Late.h"
