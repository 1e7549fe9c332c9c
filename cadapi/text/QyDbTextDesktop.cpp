// The text's members of the desktop family: the explode into curves through the host and the
// realign flag.
#include "cadapi/text/QyDbText.h"

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbText::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  IKvArx* host = ArxData::Get().arxCallback;
  // 1: nothing can turn the text into curves.
  if (host == nullptr) return static_cast<ErrorStatus>(1);
  return host->TextToCurves(this, entitySet) ? Qycore::eOk : Qycore::eInvalidInput;
}

void QyDbText::recordGraphicsModified(bool on) {
  AssertWrite(ChangeKind::kGraphics);
  m_textImp->m_realign = on;
}
