/*
 * Fails the build when one of the Windows integer types has the wrong width.
 */
#include "platform/win/WinTypes.h"

static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4, "LONG and DWORD are 32 bits");
static_assert(sizeof(__int64) == 8, "__int64 is 64 bits");
static_assert(sizeof(unsigned __int64) == 8, "unsigned __int64 is 64 bits");
