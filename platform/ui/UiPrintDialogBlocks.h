#pragma once
// What the print and page set-up dialogs share: the printer their settings and names blocks
// name, and the blocks they hand back for the person's choices.
#include "platform/ui/GlobalMemory.h"
#include "platform/ui/UiPrinterTable.h"

// The printer the blocks name (the default one without blocks): 0, or the dialog error that
// tells why there is none (the blocks disagree, the printer is gone, there are no printers).
DWORD UiPrinterOfBlocks(HGLOBAL devMode, HGLOBAL devNames, UiPrinter* printer);
// The printer's settings, taken from the given block when it names the same printer, with the
// choices written over them (0 leaves one as it is).
HGLOBAL UiMakeChosenDevMode(const UiPrinter& printer, HGLOBAL given, short paper, int orientation,
                            int copies);
HGLOBAL UiMakeDevNamesOf(const UiPrinter& printer);
// The extended error the dialogs leave for CommDlgExtendedError.
void UiSetDialogError(DWORD error);
