// The image mark's members that only the desktop family declares: its grip data, the twinkle
// index and the clearing of the embedded picture.
#include "cadapi/picture/QyDbKvImageMark.h"

int32_t QyDbKvImageMark::getTwinke() const { return m_imp->m_twinkleIndex; }

void QyDbKvImageMark::ClearImageData() {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_imageData.clear();
}

QyDbGridPointData* QyDbKvImageMark::getGripPointData(int index) {
  return new QyDbKvImageMarkGridPointData(index);
}
