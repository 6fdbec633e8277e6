// A header of room b of its own.
#pragma once
