// Short names for the header.
#define SHORT_NAMES
#include "util/Defined.h"
