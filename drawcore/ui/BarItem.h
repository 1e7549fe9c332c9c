#pragma once
// One row of a tool bar, menu bar or pop-up definition file as the bars use it: what the item
// shows, what it runs and how it is drawn.
#include "platform/win/CString.h"

// What a row builds, from its kind keyword; which kinds a file may use depends on its format.
enum BarItemKind {
  kBarItemPlain = -1,
  kBarItemLayerCombo = -2,
  kBarItemColorCombo = -3,
  kBarItemLinetypeCombo = -4,
  kBarItemRedo = -5,
  kBarItemUndo = -6,
  kBarItemOk = -7,
  kBarItemCancel = -8,
  kBarItemKeywords = -9,
};

struct BarItem {
  // Index of the item's image in the reading manager's image list; -1 for none.
  int imageIndex = -1;
  CString text;
  CString tip;
  CString command;
  // 1 for a group separator (only tool bar files record separators).
  int separator = 0;
  int enabled = 1;
  int kind = kBarItemPlain;
  // The number handed to the host's command-number handler instead of the text; -1 for none.
  int number = -1;
  // Pop-up items only: the command runs transparently.
  int transparent = 0;
};
