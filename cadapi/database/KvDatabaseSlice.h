#pragma once
// The database folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the symbol
// tables and their records, dictionaries, extension records, image definitions, the database,
// plot settings and layouts, filters and the system variable undo record (with the desktop
// family's group and multiline style, the server family's material); layer and dimension style
// records filed by older versions are brought up to date when opened for write. Objects reach
// their database through the database's own link.
#include "cadapi/runtime/KvStartSlice.h"

KvStartSlice KvDatabaseSlice();
