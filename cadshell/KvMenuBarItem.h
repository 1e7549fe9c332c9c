#pragma once
// What the menu bar manager keeps for one command id: what the item shows and what it runs.
#include "platform/win/CString.h"

struct KvMenuBarItem {
  // Index of the item's picture in the manager's image list; -1 for none.
  int imageIndex = -1;
  CString caption;
  CString tip;
  CString command;
  int separator = 0;
  int enabled = 1;
  int reserved = -1;
  // The number a row gives; -1 (none) is the only value that lets the item run its command.
  int number = -1;
};
