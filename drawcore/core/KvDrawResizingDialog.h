#pragma once
// The exported resizable dialog base that plug-in dialogs and the dock bar panels derive from:
// registered child windows follow the dialog's size by their anchoring flags, the size the
// dialog was made at is its minimum, and the size can be remembered in the host application's
// profile (section GetDialogProfileEntry, keys "CX" and "CY") and restored on request.
//
// Anchoring flags, against the change of the client size since the previous WM_SIZE: 1 moves
// the window right, 2 moves it down, 4 moves its right edge (then 1 is not read), 8 moves its
// bottom edge (then 2 is not read). The first WM_SIZE of a dialog only records the size; a
// minimise is ignored, so the restore moves against the size before it.
#include "platform/ui/CDialog.h"

class KvDrawResizingDialog : public CDialog {
 public:
  KvDrawResizingDialog(unsigned int templateId, CWnd* parent);
  ~KvDrawResizingDialog() override;

  // One entry, acting on the window, or on the dialog item of the id as it is at each re-layout;
  // flags 0 add nothing.
  void SetControlInfo(CWnd* window, unsigned short flags);
  void SetControlInfo(unsigned short controlId, unsigned short flags);
  int GetRememberSize() const { return m_rememberSize; }
  void SetRememberSize(int remember) { m_rememberSize = remember; }
  // Takes the remembered size when remembering is on and both "CX" and "CY" are stored
  // non-zero; the position stays.
  void LoadPrvPostion();
  // The profile section of the remembered size: the template id in lower-case hexadecimal.
  virtual void GetDialogProfileEntry(CString& section);
  // No default focus: FALSE.
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  struct stuCtlInfo {
    CWnd* window;
    unsigned short flags;
    unsigned short controlId;
  };

 protected:
  int OnCreate(const CREATESTRUCT* create);
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnPaint();
  LRESULT OnNcHitTest(POINT screenPoint);
  void OnDestroy();

  int m_rememberSize = 0;
  // Non-zero: a size grip in the bottom-right corner. Nothing sets it but a derived class.
  int m_showSizeGrip = 0;
  int m_minTrackWidth = 0;
  int m_minTrackHeight = 0;
  int m_lastWidth = 0;
  int m_lastHeight = 0;
  int m_sized = 0;
  std::vector<stuCtlInfo> m_controls;
  unsigned int m_templateId;
  RECT m_sizeGripRect{0, 0, 0, 0};

 private:
  void Relayout(int dx, int dy);
  RECT GripSquare() const;
};
