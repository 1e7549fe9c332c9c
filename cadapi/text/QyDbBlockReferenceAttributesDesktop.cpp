// The attribute operations of the block reference that only the desktop family has: appending
// with the id handed back, attributes made from the block's definitions, opening and copying.
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
// Makes attributes from a block's definitions, opens them by id and copies them from one reference
// to another. New and copied attributes alike enter the list through AppendAttribute. The creating
// methods compute the block transform and pass it with each definition id to one helper, which
// fills, places and appends the attribute. An object belongs to the code here until a database
// takes it; after that it is closed, not deleted.
constexpr ErrorStatus kNoBlock = static_cast<ErrorStatus>(44);
constexpr ErrorStatus kNotInDatabase = static_cast<ErrorStatus>(137);

// A new attribute with the definition's values, placed by the transform and appended.
ErrorStatus AppendFromDefinition(QyDbBlockReference* reference, const QyDbObjectId& definitionId,
                                 const QyGeMatrix3d* transform) {
  QyDbObjectPointer<QyDbAttributeDefinition> definition(definitionId, QyDb::kForRead);
  if (definition.openStatus() != Qycore::eOk) return kNoBlock;
  if (reference->database() == nullptr) return kNotInDatabase;
  // The layer and text style are copied below as ids, which mean something only inside the
  // database they come from, so both sides must share one.
  if (definition->database() != reference->database()) return Qycore::eInvalidInput;
  auto attribute = std::make_unique<QyDbAttribute>();
  attribute->setVisibility(definition->visibility());
  attribute->setPosition(definition->position());
  attribute->setAlignmentPoint(definition->alignmentPoint());
  attribute->setOblique(definition->oblique());
  attribute->setRotation(definition->rotation());
  attribute->setHeight(definition->height());
  attribute->setColor(definition->color());
  attribute->setLayer(definition->layerId());
  attribute->setTextStyle(definition->textStyle());
  attribute->setWidthFactor(definition->widthFactor());
  const TCHAR* value = definition->textStringConst();
  // A definition without a default text shows its tag instead: an empty value with the tag PART
  // gives an attribute reading PART.
  attribute->setTextString(value != nullptr && *value != 0 ? value : definition->tagConst());
  attribute->setHorizontalMode(definition->horizontalMode());
  attribute->setVerticalMode(definition->verticalMode());
  attribute->setTag(definition->tagConst());
  attribute->setInvisible(definition->isInvisible());
  // The copied values are in the block's coordinates, so the transform has to follow all the
  // setters for position, alignment, rotation and height; with null they stay as they are.
  if (transform != nullptr) attribute->transformBy(*transform);
  // A failed append leaves the attribute with nobody: it is freed and the failure reported.
  const ErrorStatus status = QyDbBlockReferenceImp::AppendAttribute(reference, attribute.get());
  if (status != Qycore::eOk) return status;
  // From here the database holds the object, so the smart pointer must let go before it can
  // destroy it; close ends the open state instead.
  QyDbAttribute* appended = attribute.release();
  appended->recordGraphicsModified(false);
  appended->close();
  return Qycore::eOk;
}
}  // namespace

ErrorStatus QyDbBlockReference::appendAttribute(QyDbObjectId& id, QyDbAttribute* attribute) {
  AssertWrite(ChangeKind::kGraphics);
  const ErrorStatus status = QyDbBlockReferenceImp::AppendAttribute(this, attribute);
  // Written whatever the status, so callers must test the returned status and not the id.
  id = attribute->objectId();
  return status;
}

ErrorStatus QyDbBlockReference::appendAttributeEx(const QyDbObjectId& definition) {
  AssertWrite(ChangeKind::kGraphics);
  const QyGeMatrix3d transform = m_referenceImp->ComputeBlockTransform();
  return AppendFromDefinition(this, definition, &transform);
}

ErrorStatus QyDbBlockReference::createAttribute() {
  AssertWrite(ChangeKind::kGraphics);
  // Only a reference with an empty list is filled, so a second call returns this status and does
  // not double the attributes.
  if (!m_referenceImp->m_attributeIds.empty()) return static_cast<ErrorStatus>(26);
  if (objectId().isNull()) return kNotInDatabase;
  // Ids are gathered first and the inner scope closes the block record before anything is
  // appended.
  std::vector<QyDbObjectId> definitions;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(m_referenceImp->m_blockId, QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) return kNoBlock;
    QyDbBlockTableRecordIterator* iterator = nullptr;
    block->newIterator(iterator, true, true);
    if (iterator == nullptr) return Qycore::eInvalidInput;
    for (; !iterator->done(); iterator->step()) {
      QyDbObjectId id;
      if (iterator->getEntityId(id) != Qycore::eOk) continue;
      QyDbObjectPointer<QyDbAttributeDefinition> definition(id, QyDb::kForRead);
      // The typed open doubles as the filter: entities of other classes fail to open as
      // definitions and are passed over.
      if (definition.openStatus() == Qycore::eOk) definitions.push_back(id);
    }
    delete iterator;
  }
  const QyGeMatrix3d transform = m_referenceImp->ComputeBlockTransform();
  // One definition that fails does not stop the rest, so eOk means the block was walked, not that
  // each definition gave an attribute.
  for (const QyDbObjectId& id : definitions) AppendFromDefinition(this, id, &transform);
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::openAttribute(QyDbAttribute*& attribute, const QyDbObjectId& id,
                                              QyDb::OpenMode mode, bool openErased) {
  attribute = nullptr;
  QyDbObject* object = nullptr;
  const ErrorStatus status = Kv::qydbOpenQyDbObject(object, id, mode, openErased);
  if (status != Qycore::eOk) return status;
  attribute = QyDbAttribute::cast(object);
  if (attribute == nullptr) {
    // The open succeeded although the class is wrong, so the object is closed here; the caller
    // gets null and could not close it.
    object->close();
    return Qycore::eWrongObjectType;
  }
  // Handed over: the caller closes it.
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::copyAttribute(const QyDbBlockReference* other) {
  AssertWrite(ChangeKind::kGraphics);
  // Copying its own attributes would erase them before reading them: nothing to do.
  if (other == nullptr || other == this) return Qycore::eOk;
  // This reference's own database wins; the other's serves only when this one has none. That is
  // why each copy is added explicitly below: without a database of its own, the append accepts
  // just attributes that already have an id.
  QyDbDatabase* db = database() != nullptr ? database() : other->database();
  if (db == nullptr) return Qycore::eInvalidInput;
  for (const QyDbObjectId& id : m_referenceImp->m_attributeIds) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForWrite);
    if (attribute.openStatus() == Qycore::eOk) attribute->erase(true);
  }
  m_referenceImp->m_attributeIds.clear();
  const std::vector<QyDbObjectId> source = other->referenceImp()->m_attributeIds;
  for (const QyDbObjectId& id : source) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk) continue;
    auto* copy = QyDbAttribute::cast(attribute->clone());
    if (copy == nullptr) continue;
    if (db->addQyDbObject(copy) != Qycore::eOk) {
      delete copy;
      continue;
    }
    QyDbBlockReferenceImp::AppendAttribute(this, copy);
    copy->close();
  }
  return Qycore::eOk;
}
