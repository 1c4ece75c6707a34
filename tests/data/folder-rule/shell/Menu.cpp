#include "shell/Menu.h"

#include "weather/Map.h"
#include "letters/Letter.h"
#include "app/ClientOptions.h"
