#pragma once
// The command ids of the program's menus. Items take dynamic ids from one process-wide counter;
// a few items name a fixed id instead. The main frame routes the whole range to the menu bar
// manager.
#include "platform/win/WinTypes.h"

namespace KvMenuIds {

// The range the main frame hands to the menu bar manager, both ends included.
constexpr UINT kRangeFirst = 16024;
constexpr UINT kRangeLast = 22024;
// Dynamic ids: kFirstDynamic up to, not including, kDynamicEnd. Each is given once; an item
// that would need one more is left out rather than share an id with an earlier item.
constexpr UINT kFirstDynamic = 17024;
constexpr UINT kDynamicEnd = 21024;

constexpr UINT kRedo = 16124;
constexpr UINT kUndo = 16125;
constexpr UINT kOpenDwg = 16128;
// The frame's command that opens a drawing with the DWG filter first.
constexpr UINT kOpenDwgCommand = 311;
// The menu bar's resource id in the frame's command bars.
constexpr UINT kMenuBarResource = 310;
// The one-shot timer that runs a chosen item once its menu has closed.
constexpr UINT kRunTimer = 76572;
constexpr UINT kRunDelay = 10;

constexpr bool InRange(UINT id) { return id >= kRangeFirst && id <= kRangeLast; }

}  // namespace KvMenuIds
