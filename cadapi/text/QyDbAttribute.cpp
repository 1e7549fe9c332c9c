#include "cadapi/text/QyDbAttribute.h"

#include <stdlib.h>
#include <string.h>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbMText.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewAttribute() { return new QyDbAttribute(); }

TCHAR* HeapCopy(const CString& text) {
  const size_t count = static_cast<size_t>(text.GetLength()) + 1;
  auto* copy = static_cast<TCHAR*>(malloc(count * sizeof(TCHAR)));
  if (copy != nullptr) memcpy(copy, text.GetString(), count * sizeof(TCHAR));
  return copy;
}

// Whether the id names a record that still holds its object.
bool HoldsObject(const QyDbObjectId& id) {
  if (id.isNull()) return false;
  const QyDbIdRecord* record = id.record();
  return record != nullptr && record->isValid() && record->object != nullptr;
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbAttribute, QyDbText, &NewAttribute)

QyDbAttribute::QyDbAttribute() : m_attributeImp(new QyDbAttributeImp()) {}

QyDbAttribute::QyDbAttribute(const QyGePoint3d& position, LPCTSTR text, LPCTSTR tag,
                             const QyDbObjectId& style)
    : QyDbText(position, text, style, 3.0, 0.0), m_attributeImp(new QyDbAttributeImp()) {
  m_attributeImp->m_tag = tag != nullptr ? tag : _T("");
}

QyDbAttribute::~QyDbAttribute() { delete m_attributeImp; }

ErrorStatus QyDbAttribute::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbText::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbAttributeImp& a = *m_attributeImp;
  filer->writeString(a.m_tag.GetString());
  if constexpr (kv::kServerFamily) {
    filer->writeUInt8(static_cast<uint8_t>((a.m_invisible ? 1 : 0) | (a.m_constant ? 2 : 0) |
                                           (a.m_verifiable ? 4 : 0) | (a.m_preset ? 8 : 0)));
  } else {
    filer->writeBoolean(a.m_invisible);
    filer->writeBoolean(a.m_constant);
    filer->writeBoolean(a.m_verifiable);
    filer->writeBoolean(a.m_preset);
    filer->writeUInt16(a.m_fieldLength);
    if (filer->getEntityVersion() >= 7) filer->writeBoolean(a.m_lockPosition);
    if (filer->filerType() == QyDb::kDeepCloneFiler)
      filer->writeHardOwnershipId(QyDbHardOwnershipId(a.m_mtext));
  }
  return filer->filerStatus();
}

ErrorStatus QyDbAttribute::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbText::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbAttributeImp& a = *m_attributeImp;
  const TCHAR* tag = nullptr;
  if (filer->readString(tag) == Qycore::eOk && tag != nullptr) a.m_tag = tag;
  if constexpr (kv::kServerFamily) {
    uint8_t flags = 0;
    filer->readUInt8(&flags);
    a.m_invisible = (flags & 1) != 0;
    a.m_constant = (flags & 2) != 0;
    a.m_verifiable = (flags & 4) != 0;
    a.m_preset = (flags & 8) != 0;
  } else {
    filer->readBoolean(&a.m_invisible);
    filer->readBoolean(&a.m_constant);
    filer->readBoolean(&a.m_verifiable);
    filer->readBoolean(&a.m_preset);
    filer->readUInt16(&a.m_fieldLength);
    if (filer->getEntityVersion() >= 7) filer->readBoolean(&a.m_lockPosition);
    if (filer->filerType() == QyDb::kDeepCloneFiler) {
      QyDbHardOwnershipId id;
      if (filer->readHardOwnershipId(&id) == Qycore::eOk) a.m_mtext = id;
    }
  }
  return filer->filerStatus();
}

TCHAR* QyDbAttribute::tag() const {
  assertReadEnabled();
  return HeapCopy(m_attributeImp->m_tag);
}

const TCHAR* QyDbAttribute::tagConst() const {
  assertReadEnabled();
  return m_attributeImp->m_tag.GetString();
}

ErrorStatus QyDbAttribute::setTag(LPCTSTR tag) {
  AssertWrite(ChangeKind::kGraphics);
  m_attributeImp->m_tag = tag != nullptr ? tag : _T("");
  return Qycore::eOk;
}

bool QyDbAttribute::isInvisible() const {
  assertReadEnabled();
  return m_attributeImp->m_invisible;
}

ErrorStatus QyDbAttribute::setInvisible(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_attributeImp->m_invisible = on;
  return Qycore::eOk;
}

bool QyDbAttribute::isConstant() const {
  assertReadEnabled();
  return m_attributeImp->m_constant;
}

bool QyDbAttribute::isVerifiable() const {
  assertReadEnabled();
  return m_attributeImp->m_verifiable;
}

bool QyDbAttribute::isPreset() const {
  assertReadEnabled();
  return m_attributeImp->m_preset;
}

uint16_t QyDbAttribute::fieldLength() const {
  assertReadEnabled();
  return m_attributeImp->m_fieldLength;
}

ErrorStatus QyDbAttribute::setFieldLength(uint16_t length) {
  AssertWrite(ChangeKind::kGraphics);
  m_attributeImp->m_fieldLength = length;
  return Qycore::eOk;
}

bool QyDbAttribute::lockPositionInBlock() const {
  assertReadEnabled();
  return m_attributeImp->m_lockPosition;
}

void QyDbAttribute::setLockPositionInBlock(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_attributeImp->m_lockPosition = on;
}

QyDbObjectId QyDbAttribute::getMTextAttribute() const {
  assertReadEnabled();
  return m_attributeImp->m_mtext;
}

void QyDbAttribute::setMTextAttribute(const QyDbObjectId& id) {
  AssertWrite(ChangeKind::kGraphics);
  m_attributeImp->m_mtext = id;
}

bool QyDbAttribute::isMTextAttribute() const {
  assertReadEnabled();
  return !m_attributeImp->m_mtext.isNull();
}

ErrorStatus QyDbAttribute::appendMTextAttribute(QyDbMText* mtext) {
  AssertWrite(ChangeKind::kGraphics);
  QyDbAttributeImp& a = *m_attributeImp;
  if (HoldsObject(a.m_mtext)) return Qycore::eInvalidInput;
  if (mtext == nullptr) return Qycore::eNullPointer;
  QyDbDatabase* db = database();
  if (db != nullptr) {
    if (mtext->objectId().isNull()) {
      const ErrorStatus status = db->addQyDbObject(mtext);
      if (status != Qycore::eOk) return status;
    }
    a.m_mtext = mtext->objectId();
    mtext->setOwnerId(objectId());
    return Qycore::eOk;
  }
  if (mtext->database() != nullptr && HoldsObject(mtext->objectId())) {
    a.m_mtext = mtext->objectId();
    return Qycore::eOk;
  }
  return Qycore::eNoDatabase;
}
