// #include <QList> came first once; the header now says what it needs.

#include "widgets/Commented.h"

#include <QList>
