#pragma once
// What the debug utilities' sources share: the desktop family's members are compiled from a
// source of their own.
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class QyDbDatabase;

namespace KplDbgUtilsDetail {
// Null or empty.
bool IsEmpty(const TCHAR* text);
// The database of the active document; null without one.
QyDbDatabase* ActiveDatabase();
// The database, or the active one for null.
QyDbDatabase* OrActive(QyDbDatabase* database);
// The id of the record of that name in the table, or null.
QyDbObjectId RecordOf(QyDbDatabase* database, QyDbObjectId tableId, const TCHAR* name);
// Prints the text on the active document's command line; nothing without one. Declared in both
// families, defined by the desktop family only: the server family has no command line.
void PrintOnCommandLine(const CString& text);
}  // namespace KplDbgUtilsDetail
