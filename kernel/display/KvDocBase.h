#pragma once
// A document of the kernel: it owns its view, its display table (the display handles of its
// layouts and block definitions) and its progress information. The host derives its documents
// from this class.
#include "base/core/KvObj.h"
#include "kernel/core/KvKernelPlatform.h"

#include <cstdint>

#ifndef KV_SERVER_FAMILY
class CDC;
#endif
class CInformationFace;
class KvDispalyTable;
class KvViewBase;

// A class of the base library's run-time class system, so that the host's document classes can
// chain their records under it.
class KvDocBase : public KvObj {
  KV_DECLARE_DYNAMIC(KvDocBase)

 public:
  // Takes over the view (null allowed), makes it point back to this document and creates the
  // display table for it.
  explicit KvDocBase(KvViewBase* view);
  // Destroys the display table (with every display handle), the view and the information
  // object; the kernel's active document is cleared when it is this one. The document is in
  // its fast exit from the start of its tear-down.
  virtual ~KvDocBase();
  KvDocBase(const KvDocBase&) = delete;
  KvDocBase& operator=(const KvDocBase&) = delete;

  // Hooks for the host's document; they do nothing here.
  virtual void UpKvDrawViewMatrix();
  virtual void UpKvDrawLogicMatrix();
  virtual void onWindowSize(double width, double height);
#ifndef KV_SERVER_FAMILY
  // The device context holding the picture of the document's view and the colour of its
  // ground (0x00BBGGRR), into which the display is repainted; the kernel's own document has no
  // picture (null).
  virtual CDC* GetViewDC() { return nullptr; }
  virtual uint32_t GetViewGroundColor() const { return 0; }
#endif
  // The first step of a document's release: from now on the document is in its fast exit.
  // A derived document calls it first thing in its destructor, so that what its members
  // release already finds the document going.
  void FirstRelease() { m_fastExit = true; }
  // True while the document is torn down (or asked to go): whoever would repaint, redraw its
  // temporary objects or start a command for it leaves that.
  bool IsFastExit() const { return m_fastExit; }
  void SetFastExit(bool fastExit) { m_fastExit = fastExit; }

  KvViewBase* GetView() const { return m_view; }
  KvDispalyTable* DispalyTable() const { return m_table; }
  // The display table's current display handle.
  void* DisplayHandle() const;
  // A flag of the host; the kernel does not read it.
  int IsBrowner() const { return m_browner; }
  void SetBrowner(int browner) { m_browner = browner; }
  float CursorRectWidth() const { return m_cursorRectWidth; }
  void SetCursorRectWidth(float width) { m_cursorRectWidth = width; }
  // The cross-hair length in pixels (0: across the whole view), the kernel's default at first.
  int CursorCrossLong() const { return m_cursorCrossLong; }
  void SetCursorCrossLong(int length) { m_cursorCrossLong = length; }
  CInformationFace* GetInformationFace() const { return m_information; }

 private:
  KvViewBase* m_view;
  KvDispalyTable* m_table;
  int32_t m_browner;
  float m_cursorRectWidth;
  int m_cursorCrossLong;
  CInformationFace* m_information;
  bool m_fastExit = false;
};
