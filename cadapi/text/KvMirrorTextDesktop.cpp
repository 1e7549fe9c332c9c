// The mirrors of the single-line and the multiline text in the desktop family, by the rules of
// KvMirrorText.
#include "cadapi/text/KvMirrorText.h"

#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"

using Qycore::ErrorStatus;

// The text's mirror lives beside the rules it follows.
ErrorStatus QyDbText::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  KvMirrorText(this, p1, p2);
  return Qycore::eOk;
}

ErrorStatus QyDbMText::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  KvMirrorText(this, p1, p2);
  return Qycore::eOk;
}
