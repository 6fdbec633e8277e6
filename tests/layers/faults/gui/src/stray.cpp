// A file of gui/ in no room.
