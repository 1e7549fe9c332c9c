/*
 * Connects a platform view to its document and creates its cameras on demand; the touch and
 * message handlers are empty defaults for derived views.
 */
#include "kernel/display/KvViewBase.h"

#include <new>

#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewCamera2d.h"
#include "kernel/view/KvViewCamera3d.h"

KvViewBase::KvViewBase() : m_doc(nullptr), m_camera2d(nullptr), m_camera3d(nullptr) {}

KvViewBase::~KvViewBase() {
  delete m_camera2d;
  delete m_camera3d;
}

void KvViewBase::onWindowSize(double width, double height) {
  if (m_doc != nullptr) m_doc->onWindowSize(width, height);
}

void KvViewBase::handleTouchesBegin(int, int*, float*, float*) {}
void KvViewBase::handleTouchesMove(int, int*, float*, float*) {}
void KvViewBase::handleTouchesEnd(int, int*, float*, float*) {}
void KvViewBase::handleTouchesCancel(int, int*, float*, float*) {}

int64_t KvViewBase::handleWndMsg(tagKVMSG*) { return 0; }

KvViewCamera2d* KvViewBase::get2dCamera() {
  // A failed creation leaves the pointer null, so the next call tries again.
  if (m_camera2d == nullptr) m_camera2d = KvViewCamera2d::create();
  return m_camera2d;
}

KvViewCamera3d* KvViewBase::get3dCamera() {
  // The non-throwing form turns lack of memory into a null result, which callers must expect.
  if (m_camera3d == nullptr) m_camera3d = new (std::nothrow) KvViewCamera3d();
  return m_camera3d;
}
