// Room b uses room a, which it may not.
#include "ladomer/gui/two.h"
#include "ladomer/gui/one.h"
