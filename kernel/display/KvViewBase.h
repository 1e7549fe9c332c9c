#pragma once
// The kernel's window object: a platform view with its document and its two cameras. The
// cameras are made on first use and live as long as the view.
#include <cstdint>

#include "kernel/core/KvKernelPlatform.h"

class KvDocBase;
class KvViewCamera2d;
class KvViewCamera3d;

class KvViewBase : public KvGlView {
 public:
  KvViewBase();
  ~KvViewBase() override;
  // Owns its cameras: not copyable.
  KvViewBase(const KvViewBase&) = delete;
  KvViewBase& operator=(const KvViewBase&) = delete;

  // Passes the new size to the document; a view without a document has nobody to tell and
  // does nothing.
  void onWindowSize(double width, double height) override;
  virtual void handleTouchesBegin(int count, int* ids, float* xs, float* ys);
  virtual void handleTouchesMove(int count, int* ids, float* xs, float* ys);
  virtual void handleTouchesEnd(int count, int* ids, float* xs, float* ys);
  virtual void handleTouchesCancel(int count, int* ids, float* xs, float* ys);
  // 0; the message is not looked at.
  virtual int64_t handleWndMsg(tagKVMSG* message);

  void SetDoc(KvDocBase* doc) { m_doc = doc; }
  KvDocBase* GetDoc() const { return m_doc; }
  // The view's cameras, made (100 by 100 view units) on first use; null only when storage
  // cannot be had.
  KvViewCamera2d* get2dCamera();
  KvViewCamera3d* get3dCamera();
  bool Is3dMode() const { return false; }

 private:
  KvDocBase* m_doc;
  KvViewCamera2d* m_camera2d;
  KvViewCamera3d* m_camera3d;
};
