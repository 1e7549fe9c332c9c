#pragma once
// The document of a control window: the CAD API's document, knowing the control that owns it.
#include <memory>

#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/ViewCursorManager.h"

class COcxDlg;

class COcxDoc : public KvDocArx {
 public:
  // The document's view cursor manager hears its view's messages and real-time zooms from the
  // start.
  explicit COcxDoc(COcxDlg* owner);
  ~COcxDoc() override;
  COcxDlg* GetOcxDlg() const { return m_owner; }
  // The window handle of the owning control; none without a control or before its window
  // exists.
  HWND GetOcxWnd() const;
  ViewCursorManager& Cursors() { return *m_cursors; }
  // The name of the drawing whose TArch conversion is pending; empty when none is.
  CString& PendingTzFile() { return m_pendingTzFile; }
  // The password the drawing was read with (empty for none), handed on when the drawing is
  // saved back to its own file.
  CString& ReadPassword() { return m_readPassword; }

  // The cursor operations the kernel and the CAD API ask of a control's document; a document
  // of no control has no cursor and changes nothing (null, false).
  static HCURSOR GetCursorOf(KvDocBase* document);
  // Makes the cursor (null: the default one) current and shows it; the cursor shown before.
  static HCURSOR SetCursorOf(KvDocBase* document, HCURSOR cursor);
  // When the default cursor is current: none becomes current, the cursor is hidden, true.
  static bool ReleaseCursorOf(KvDocBase* document);

 private:
  COcxDlg* m_owner;
  std::unique_ptr<ViewCursorManager> m_cursors;
  CString m_pendingTzFile;
  CString m_readPassword;
};
