// A public header of room b.
#pragma once
