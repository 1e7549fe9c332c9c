#include "drawcore/commands/CTmpHighlightEntity.h"

#include "cadapi/runtime/QyDbEntity.h"

namespace {

// Opens the entity for write, sets or clears its highlight and closes it; false when it did
// not open.
bool SetHighlight(const QyDbObjectId& id, bool on) {
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite) != Qycore::eOk || object == nullptr)
    return false;
  if (QyDbEntity* entity = QyDbEntity::cast(object); entity != nullptr) {
    if (on)
      entity->highlight(QyDbFullSubentPath::kNullSubent, false);
    else
      entity->unhighlight(QyDbFullSubentPath::kNullSubent, false);
  }
  object->close();
  return true;
}

}  // namespace

CTmpHighlightEntity::~CTmpHighlightEntity() {
  for (int32_t i = 0; i < ids.length(); ++i) SetHighlight(ids[i], false);
  ids.setLogicalLength(0);
}

void CTmpHighlightEntity::Fill(const QyArray<QyDbObjectId>& more) {
  for (int32_t i = 0; i < more.length(); ++i) {
    ids.append(more[i]);
    SetHighlight(more[i], true);
  }
}
