#pragma once
// The main drawing's mark: the server's drawing server marks the database of the drawing it
// serves, and only that database's changes are collected for the viewer (RqDisplayManager).
// A database loses the mark when it is destroyed.
class QyDbDatabase;

namespace Kv {
// Sets or clears the mark; nothing for a null database.
void SetMainDatabase(QyDbDatabase* database, bool isMain);
bool IsMainDatabase(const QyDbDatabase* database);
}  // namespace Kv
