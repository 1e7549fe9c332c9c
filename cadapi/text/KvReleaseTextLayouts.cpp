/*
 * Walks the entities of each block record in a database and has the multi-line texts among them
 * give up their layouts.
 */
#include "cadapi/text/KvReleaseTextLayouts.h"

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/text/QyDbMText.h"

int Kv::ReleaseMTextLayouts(QyDbDatabase* database) {
  if (database == nullptr) return 0;
  int released = 0;
  for (const QyDbObjectId& block : Kv::BlockRecordIds(database)) {
    for (const QyDbObjectId& id : Kv::EntityIdsOf(block)) {
      // Read in place: giving a cache back is no change to announce.
      KvIdListDirectReadObject read(id);
      if (QyDbMText* text = QyDbMText::cast(read.GetObjectW())) {
        // Asked before the release, which would hide whether the text still held a layout.
        if (!text->mtextImp()->IsLayoutReleased()) ++released;
        text->releaseLayout();
      }
    }
  }
  return released;
}
