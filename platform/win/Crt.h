#pragma once
// Number parsing of the Windows run-time library: leading white space, an optional sign, then
// digits; the rest is ignored; no number gives 0. An integer out of range gives the nearest
// limit (not a cut-off value). The C numeric locale is always in force, so "." is the point.
#include "platform/win/WinTypes.h"

int _wtoi(const wchar_t* text);
LONG _wtol(const wchar_t* text);
__int64 _wtoi64(const wchar_t* text);
__int64 _atoi64(const char* text);
double _wtof(const wchar_t* text);
