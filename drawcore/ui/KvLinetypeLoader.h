#pragma once
// How a linetype read from a linetype file becomes a record of a drawing: added when the drawing
// has none of its name, else left alone, replaced, or replaced when the user agrees. Shared by
// the linetype dialogs and the control's static loaders.
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class QyDbDatabase;
class QyDbLinetypeTableRecord;

class KvLinetypeLoader {
 public:
  enum class Existing { kKeep, kReplace, kAsk };

  // Gives the target the source's comments, dash count, pattern length, fit flag and dashes.
  // Every dash of the target starts afresh, so no shape, style or text of its old pattern stays
  // on a dash that has none in the new one.
  static void CopyPattern(const QyDbLinetypeTableRecord& source, QyDbLinetypeTableRecord& target);

  // Adds the new record (already named, the caller's until now) to the linetype table of the
  // database, or, when a record of its name exists (erased ones too), keeps or replaces that
  // one's pattern as asked (kAsk: "线型 %s 已经加载,是否需要重载?" with Yes and No, owned by
  // the owner window). The new record is deleted unless it was added. The id of the added or
  // replaced record; null when kept, refused, or when the table could not take it.
  static QyDbObjectId AddOrReplace(QyDbLinetypeTableRecord* fresh, QyDbDatabase* database,
                                   Existing existing, HWND owner = nullptr);

  // A new record from the definition for the database, with the name and the description; null
  // when the definition gives no linetype.
  static QyDbLinetypeTableRecord* MakeRecord(const CString& definition, const CString& name,
                                             const CString& description, QyDbDatabase* database);
};
