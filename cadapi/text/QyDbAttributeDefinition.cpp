#include "cadapi/text/QyDbAttributeDefinition.h"

#include <stdlib.h>
#include <string.h>

#include <cmath>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewDefinition() { return new QyDbAttributeDefinition(); }

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbAttributeDefinition, QyDbText, &NewDefinition)

TCHAR* QyDbAttributeDefinition::HeapCopy(const CString& text) {
  const size_t count = static_cast<size_t>(text.GetLength()) + 1;
  auto* copy = static_cast<TCHAR*>(malloc(count * sizeof(TCHAR)));
  if (copy != nullptr) memcpy(copy, text.GetString(), count * sizeof(TCHAR));
  return copy;
}

QyDbAttributeDefinition::QyDbAttributeDefinition()
    : m_definitionImp(new QyDbAttributeDefinitionImp()) {}

QyDbAttributeDefinition::~QyDbAttributeDefinition() { delete m_definitionImp; }

bool QyDbAttributeDefinition::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // Shown by the tag: the default value is set aside while the text draws.
  QyDbTextImp& text = *textImp();
  // Drawing reads the object: the realign flag, which only the next close acts on, is not
  // raised by it.
  const CString value = text.m_text;
  text.m_text = m_definitionImp->m_tag;
  const bool drawn = QyDbText::worldDraw(worldDraw);
  text.m_text = value;
  return drawn;
}

ErrorStatus QyDbAttributeDefinition::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbText::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbAttributeDefinitionImp& d = *m_definitionImp;
  filer->writeString(d.m_tag.GetString());
#ifndef KV_SERVER_FAMILY
  filer->writeString(d.m_prompt.GetString());
#endif
  filer->writeBoolean(d.m_invisible);
  filer->writeBoolean(d.m_constant);
  filer->writeBoolean(d.m_verifiable);
  filer->writeBoolean(d.m_preset);
  filer->writeUInt16(d.m_fieldLength);
  return filer->filerStatus();
}

ErrorStatus QyDbAttributeDefinition::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbText::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbAttributeDefinitionImp& d = *m_definitionImp;
  const TCHAR* text = nullptr;
  if (filer->readString(text) == Qycore::eOk && text != nullptr) d.m_tag = text;
#ifndef KV_SERVER_FAMILY
  text = nullptr;
  if (filer->readString(text) == Qycore::eOk && text != nullptr) d.m_prompt = text;
#endif
  filer->readBoolean(&d.m_invisible);
  filer->readBoolean(&d.m_constant);
  filer->readBoolean(&d.m_verifiable);
  filer->readBoolean(&d.m_preset);
  filer->readUInt16(&d.m_fieldLength);
  return filer->filerStatus();
}

TCHAR* QyDbAttributeDefinition::tag() const {
  assertReadEnabled();
  return HeapCopy(m_definitionImp->m_tag);
}

const TCHAR* QyDbAttributeDefinition::tagConst() const {
  assertReadEnabled();
  return m_definitionImp->m_tag.GetString();
}

ErrorStatus QyDbAttributeDefinition::setTag(LPCTSTR tag) {
  AssertWrite(ChangeKind::kGraphics);
  m_definitionImp->m_tag = tag != nullptr ? tag : _T("");
  return Qycore::eOk;
}

bool QyDbAttributeDefinition::isInvisible() const {
  assertReadEnabled();
  return m_definitionImp->m_invisible;
}

ErrorStatus QyDbAttributeDefinition::setInvisible(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_definitionImp->m_invisible = on;
  return Qycore::eOk;
}

bool QyDbAttributeDefinition::isConstant() const {
  assertReadEnabled();
  return m_definitionImp->m_constant;
}

ErrorStatus QyDbAttributeDefinition::setConstant(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_definitionImp->m_constant = on;
  return Qycore::eOk;
}

bool QyDbAttributeDefinition::isVerifiable() const {
  assertReadEnabled();
  return m_definitionImp->m_verifiable;
}

ErrorStatus QyDbAttributeDefinition::setVerifiable(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_definitionImp->m_verifiable = on;
  return Qycore::eOk;
}

bool QyDbAttributeDefinition::isPreset() const {
  assertReadEnabled();
  return m_definitionImp->m_preset;
}

ErrorStatus QyDbAttributeDefinition::setPreset(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_definitionImp->m_preset = on;
  return Qycore::eOk;
}

uint16_t QyDbAttributeDefinition::fieldLength() const {
  assertReadEnabled();
  return m_definitionImp->m_fieldLength;
}

ErrorStatus QyDbAttributeDefinition::setFieldLength(uint16_t length) {
  AssertWrite(ChangeKind::kGraphics);
  m_definitionImp->m_fieldLength = length;
  return Qycore::eOk;
}
