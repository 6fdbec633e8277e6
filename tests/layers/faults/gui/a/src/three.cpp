#include "three.h"

#include "four.h"
