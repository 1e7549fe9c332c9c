#pragma once
// The server's concrete in-memory filer: every write appends a typed item after the cursor,
// every read takes the next item when its type fits (the chain of QyDbDwgFiler). On top of the
// chain it hands whole chains in and out, walks the owned and cloned ids and replaces the ids
// it holds, as the container reader does between writing an object's fields and reading them
// back. 64-bit integers are items of their own type, so none of the id operations touches them.
// The copy, undo and deep-clone filers and the container reader's id filter derive from it.
#include "cadapi/runtime/QyDbDwgFiler.h"

class QyDbIdMapping;

class QyDbDwgFilerImplement : public QyDbDwgFiler {
  QYRX_DECLARE_MEMBERS(QyDbDwgFilerImplement)
 public:
  QyDbDwgFilerImplement(QyDb::FilerType type, QyDb::QyDbKvEntityFileVersion fileVersion);

  // Releases the items held and takes the chain (the caller's pointer becomes null); both
  // cursors go back to the head.
  void SetData(resbuf*& data);
  // The chain, now the caller's; the filer is left empty.
  resbuf* ReleaseData() { return TakeItems(); }
  bool IsHaveData() const { return firstItem() != nullptr; }
  // The item after the cursor whatever its type (the cursor moves onto it), or null at the end;
  // the filer keeps owning it.
  resbuf* readResbuf();

  // From the scan cursor on: the next hard or soft ownership id (the scan moves onto it).
  // False when none is left; the scan then stands on the last item.
  bool getNextOwnedObject(QyDbObjectId& id);
  // The same for every id kind.
  bool getNextDeepCloneObject(QyDbObjectId& id);
  // Gives the id items, in order, the ids of the array. False for an empty array, for more id
  // items than ids (those replaced so far stay replaced) and for fewer.
  bool replaceId(const QyDbObjectIdArray& ids);
  // Gives every id item its mapped id; an unmapped id of an object of the source database,
  // when source and destination differ, becomes null. True when an item changed.
  bool replaceId(const QyDbIdMapping& mapping);

 protected:
  // For the road filers: they keep the entity version their objects are filed at, since the
  // fields an object files depend on it and a copy or an undo must carry all of them.
  QyDbDwgFilerImplement(QyDb::FilerType type, QyDb::QyDbKvEntityFileVersion fileVersion,
                        QyDb::QyDbKvEntityVersion entityVersion);

  // The item after the cursor when it has the type (it becomes the cursor), else null.
  resbuf* readResbuf(int restype) { return NextOf(restype); }
  // Links the item after the cursor, which moves onto it; the filer owns it from then on.
  void writeResbuf(resbuf* item);
};
