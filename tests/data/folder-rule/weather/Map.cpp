#include "weather/Map.h"

#  include "lookups/Lookup.h"
#include "reading/Article.h"
