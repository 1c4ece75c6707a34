#pragma once

#include "platform/core/Settings.h"
