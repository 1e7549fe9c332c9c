#pragma once
// The copy of a painted background that a pan shifts with the cursor instead of asking the
// reactors again for every mouse move.
#include <memory>

#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/KvBmpDC.h"

class CKvCDCBackGroud;

class CKvCDCBackGroudMoveViewingBuffer {
 public:
  explicit CKvCDCBackGroudMoveViewingBuffer(CKvCDCBackGroud* owner);
  // Drops the copy and tells the owner it has no moving buffer any more.
  virtual ~CKvCDCBackGroudMoveViewingBuffer();
  CKvCDCBackGroudMoveViewingBuffer(const CKvCDCBackGroudMoveViewingBuffer&) = delete;
  CKvCDCBackGroudMoveViewingBuffer& operator=(const CKvCDCBackGroudMoveViewingBuffer&) = delete;

  // Replaces the copy by one of the picture, taken at the cursor point; with null no copy is
  // kept and the point stays as it was.
  void SetBmpDC(const QyGePoint2d& point, KvBmpDC* picture);

  const QyGePoint2d& Point() const { return m_point; }
  KvBmpDC* Picture() const { return m_picture.get(); }
  // The owner went first; the buffer must not reach it any more.
  void ForgetOwner() { m_owner = nullptr; }

 private:
  QyGePoint2d m_point;
  std::unique_ptr<KvBmpDC> m_picture;
  CKvCDCBackGroud* m_owner;
};
