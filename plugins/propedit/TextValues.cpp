/*
 * Checks the type of value nodes and sets an entity's text style by name. The node is checked
 * first, then the entity opened, then the style looked up, so each failing step returns before the
 * entity is changed.
 */
#include "plugins/propedit/TextValues.h"

#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace KvPropEdit {

bool IsTextNode(const resbuf* value) {
  return value != nullptr && value->restype == KvRb::kString && value->resval.rstring != nullptr;
}

bool IsLongNode(const resbuf* value) { return value != nullptr && value->restype == KvRb::kLong; }

void SetTextStyleByName(QyDbObjectId objectId, const resbuf* value) {
  if (!IsTextNode(value)) return;
  QyDbObjectPointer<QyDbEntity> entity(objectId, QyDb::kForWrite);
  if (entity.openStatus() != Qycore::eOk) return;
  // The lookup needs the entity's own database, which is why the entity is opened first.
  QyDbSymbolTableRecordPointer<QyDbTextStyleTableRecord> style(value->resval.rstring,
                                                               entity->database());
  if (style.openStatus() != Qycore::eOk) return;
  entity->setTextStyle(style->objectId());
}

}  // namespace KvPropEdit
