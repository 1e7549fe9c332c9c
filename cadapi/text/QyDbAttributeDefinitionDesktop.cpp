// The attribute definition's members of the desktop family: the extents of the tag and the
// prompt.
#include "cadapi/text/QyDbAttributeDefinition.h"

#include <cmath>

#include "cadapi/runtime/KvIdList.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbAttributeDefinition::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbTextImp& t = *textImp();
  QyDbIdRecord* record = imp()->record();
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  if (record != nullptr && record->has(KvIdFlag::kExtentsValid)) {
    low.x = std::fmin(t.m_box[0], t.m_box[2]);
    low.y = std::fmin(t.m_box[1], t.m_box[3]);
    high.x = std::fmax(t.m_box[0], t.m_box[2]);
    high.y = std::fmax(t.m_box[1], t.m_box[3]);
    return extents.set(low, high);
  }
  QyDbExtents box(low, high);
  const ErrorStatus status =
      t.ComputeTextBox(box, entityImp()->m_textStyle, this, m_definitionImp->m_tag.GetString(), -1);
  if (status != Qycore::eOk) return status;
  t.m_box[0] = box.minPoint().x;
  t.m_box[1] = box.minPoint().y;
  t.m_box[2] = box.maxPoint().x;
  t.m_box[3] = box.maxPoint().y;
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  extents = box;
  return Qycore::eOk;
}

TCHAR* QyDbAttributeDefinition::prompt() const {
  assertReadEnabled();
  return HeapCopy(m_definitionImp->m_prompt);
}

const TCHAR* QyDbAttributeDefinition::promptConst() const {
  assertReadEnabled();
  return m_definitionImp->m_prompt.GetString();
}

ErrorStatus QyDbAttributeDefinition::setPrompt(LPCTSTR prompt) {
  AssertWrite(ChangeKind::kGraphics);
  m_definitionImp->m_prompt = prompt != nullptr ? prompt : _T("");
  return Qycore::eOk;
}
