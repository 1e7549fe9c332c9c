#pragma once
// What the result-buffer printing's sources share: the desktop family's command line is reached
// from a source of its own. Declared in both families, defined by the desktop family only: the
// server family has no command line and names these in branches it never takes.
#include "platform/win/CString.h"

class CCmdFace;

namespace KvResbufPrintDetail {
// The command line of the active document; null without one.
CCmdFace* ActiveCommandFace();
// Prints the line on the command line as it is, never read as a format.
void Print(CCmdFace* face, const CString& line);
}  // namespace KvResbufPrintDetail
