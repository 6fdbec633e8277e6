#include "four.h"

#include "three.h"
