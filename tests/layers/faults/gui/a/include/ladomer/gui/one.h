// A public header of room a.
#pragma once
