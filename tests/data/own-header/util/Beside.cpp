#include "Beside.h"
