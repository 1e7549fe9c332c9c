#pragma once
// What the insert, merge and paste sources share: the shared source keeps the working state of
// one operation, the desktop family's merge and paste drive it from their own sources.
#include <memory>
#include <set>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

namespace QyDbDatabaseInsertDetail {

enum class Mode { kInsert, kMerge, kPaste };

// Whose extension dictionaries go along with their copies.
enum class Extensions { kNone, kEvery, kBlockReferences };

// A new GUID as upper-case hexadecimal groups 8-4-4-4-12.
CString NewGuidText();

// The block records of the destination's layouts; false when the layout dictionary does not
// open.
bool CollectLayoutBlocks(QyDbDatabase* db, std::set<QyDbObjectId>& blocks);

class KvDatabaseMerge;

// The working state of one operation, seen from another source. Destroyed, it translates the
// references once all clones exist.
class DatabaseMerge {
 public:
  DatabaseMerge(QyDbDatabase* destination, QyDbDatabase* source, Mode mode);
  ~DatabaseMerge();
  DatabaseMerge(const DatabaseMerge&) = delete;
  DatabaseMerge& operator=(const DatabaseMerge&) = delete;

  std::set<QyDbObjectId>& layoutBlocks();
  void MergeTable(Qycore::ErrorStatus (QyDbDatabase::*get)(QyDbSymbolTable*&, QyDb::OpenMode));
  void MergeLayersStylesLinetypes();
  void WalkBlocks(const CString& blockName, bool redefine, QyDbObjectId& spaceBlock);
  void CloneContents(bool copyDrawOrder, const QyGeMatrix3d* transform,
                     const QyDbObjectId& collectInto, QyArray<QyDbObjectId>* placed,
                     Extensions extensions);

 private:
  std::unique_ptr<KvDatabaseMerge> m_merge;
};

}  // namespace QyDbDatabaseInsertDetail
