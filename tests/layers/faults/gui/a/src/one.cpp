// Room a uses room b, as it may; and reaches into its own files.
#include "ladomer/gui/one.h"
#include "../../b/src/five.h"
#include "ladomer/gui/two.h"
