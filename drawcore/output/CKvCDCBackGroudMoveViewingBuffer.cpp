/*
 * Holds a copy of a background picture with the cursor point it was taken at, and unhooks itself
 * from its owner when it goes first.
 */
#include "drawcore/output/CKvCDCBackGroudMoveViewingBuffer.h"

#include "drawcore/output/CKvCDCBackGroud.h"

CKvCDCBackGroudMoveViewingBuffer::CKvCDCBackGroudMoveViewingBuffer(CKvCDCBackGroud* owner)
    : m_owner(owner) {}

CKvCDCBackGroudMoveViewingBuffer::~CKvCDCBackGroudMoveViewingBuffer() {
  m_picture.reset();
  // Only the buffer the owner currently points to clears that pointer; an older one must not
  // unhook its replacement.
  if (m_owner != nullptr && m_owner->MoveViewingBuffer() == this)
    m_owner->SetMoveViewingBuffer(nullptr);
}

void CKvCDCBackGroudMoveViewingBuffer::SetBmpDC(const QyGePoint2d& point, KvBmpDC* picture) {
  m_picture.reset();
  if (picture == nullptr || picture->GetBitmap() == nullptr) return;
  auto copy = std::make_unique<KvBmpDC>();
  if (!copy->Create(picture->Width(), picture->Height(), RGB(0, 0, 0))) return;
  copy->BitBlt(0, 0, picture->Width(), picture->Height(), picture, 0, 0, SRCCOPY);
  m_picture = std::move(copy);
  m_point = point;
}
