#include "ClientOptions.h"

#include "SamplePortal.h"
#include "shell/AppDelegate.h"
#include "weather/Map.h"
