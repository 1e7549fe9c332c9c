// The attribute operations of the block reference: appending an attribute to its list.
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"

using Qycore::ErrorStatus;

// Gives an attribute an id through the reference's database when it has none, makes the reference
// its owner and records the id in the reference's list. The public method checks write access and
// delegates here. The list changes last, so a failed append leaves it as it was.
ErrorStatus QyDbBlockReferenceImp::AppendAttribute(QyDbBlockReference* reference,
                                                   QyDbAttribute* attribute) {
  QyDbBlockReferenceImp& r = *reference->referenceImp();
  QyDbDatabase* db = reference->database();
  if (db != nullptr) {
    if (attribute->objectId().isNull()) {
      const ErrorStatus status = db->addQyDbObject(attribute);
      if (status != Qycore::eOk) return status;
    }
    attribute->setOwnerId(reference->objectId());
    r.m_attributeIds.push_back(attribute->objectId());
    return Qycore::eOk;
  }
  // With no database to add to, the attribute must already have an id, the only thing the list
  // keeps.
  if (attribute->database() == nullptr || attribute->objectId().isNull())
    return Qycore::eNoDatabase;
  r.m_attributeIds.push_back(attribute->objectId());
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::appendAttribute(QyDbAttribute* attribute) {
  AssertWrite(ChangeKind::kGraphics);
  return QyDbBlockReferenceImp::AppendAttribute(this, attribute);
}
