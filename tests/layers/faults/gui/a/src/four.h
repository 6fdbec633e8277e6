// Two files of room a that include each other.
#pragma once
