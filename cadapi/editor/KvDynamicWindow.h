#pragma once
// The small windows that dynamic input shows beside the cursor: borderless modeless dialogs
// from this library's template 4001, painted in their own colours through an off-screen
// bitmap, sized to their text and moved in one deferred batch. A tip window shows the prompt;
// an input field window holds an edit control (id 3214) that takes the keys while the user
// edits a value, and hands Tab to its owner (next field) and Esc to itself (end of editing).
// Desktop family only.
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/win/CString.h"

class KvDynamicInput;

// The dialog base: Enter and Esc key-downs are not pre-translated, so they reach the normal
// dispatch (and the running message cycle) instead of ending the dialog; the whole window
// answers hit tests as a caption, so it can be dragged by any point. Found by its class name
// "KvDynamicDialog" among the window classes, under the dialog's.
class KvDynamicDialog : public CDialog {
  DECLARE_DYNAMIC(KvDynamicDialog)

 public:
  static constexpr UINT kTemplateId = 4001;
  KvDynamicDialog() = default;
  ~KvDynamicDialog() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Creates the modeless dialog from the template of this library (the current resource
  // handle is switched for the call and restored).
  BOOL CreateFromLibrary(HWND parent);
  // The module handle the template is registered under.
  static HINSTANCE ResourceModule();
};

class KvDynamicWindow : public KvDynamicDialog {
 public:
  static constexpr COLORREF kBackColor = RGB(22, 20, 87);
  static constexpr COLORREF kTextColor = RGB(199, 199, 220);
  static constexpr COLORREF kFrameColor = RGB(199, 199, 220);
  static constexpr int kMarginX = 5;
  static constexpr int kMarginY = 2;
  // Answered 1 while editing, else 0.
  static constexpr UINT kMsgIsEditing = 0x7102;
  // Always answered 1.
  static constexpr UINT kMsgAlwaysOne = 0x5B2;

  explicit KvDynamicWindow(KvDynamicInput* owner);
  ~KvDynamicWindow() override;

  // Places the window at a screen point (centred on it when centred is 1) with the text;
  // moves go through *positioning when it is given (replaced by the handle each deferred move
  // returns); *widthOut receives the window's width.
  virtual void setTextAndPosition(POINT point, const CString& text, int centred, HDWP* positioning,
                                  int* widthOut) = 0;
  virtual void setActive(int state);
  virtual int isActive() const { return m_active; }
  virtual void beginEdit(const MSG* msg);
  virtual CString getText() const { return m_text; }
  virtual void drawContent(CDC* dc, const RECT& rect) = 0;

  // Creates the window as a child of the view (its owner's view window): colours, the
  // status-bar font of the system's non-client metrics (ui's default font when they cannot be
  // read), then the dialog. The owner goes on whether it succeeded or not.
  BOOL createWindow(HWND parent);
  bool IsEditing() const { return m_editing; }
  const LOGFONT& FontDescription() const { return m_font; }
  COLORREF BackColor() const { return m_backColor; }
  // The status-bar font kept by the last window creation that could read it.
  static bool CachedStatusFont(LOGFONT& font);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The text extent in the window's font, measured on a memory DC with a 100 x 100 bitmap.
  CSize MeasureText(const CString& text) const;
  // Paints through an off-screen bitmap: the current client pixels, drawContent, back.
  void PaintBuffered(CDC* target);
  void RepaintBuffered();
  // The point clamped to the parent's screen rectangle widened by 5 pixels to the left, top
  // and bottom and by 200 to the right.
  POINT ClampToParent(POINT point) const;
  // Moves (and with resize, sizes) the window: deferred through *positioning when given.
  void Place(const RECT& rect, bool resize, HDWP* positioning);
  void DrawFrameAndText(CDC* dc, const RECT& rect, COLORREF fill, bool text);

  CString m_text;
  HWND m_parent = nullptr;
  LOGFONT m_font{};
  COLORREF m_backColor = 0;
  COLORREF m_textColor = 0;
  COLORREF m_frameColor = 0;
  int32_t m_marginX = kMarginX;
  int32_t m_marginY = kMarginY;
  int32_t m_active = 0;
  bool m_editing = false;
  KvDynamicInput* m_owner;
};

class KvDynamicTipWindow : public KvDynamicWindow {
 public:
  using KvDynamicWindow::KvDynamicWindow;
  void setTextAndPosition(POINT point, const CString& text, int centred, HDWP* positioning,
                          int* widthOut) override;
  void drawContent(CDC* dc, const RECT& rect) override;
};

class KvDynamicInputWindow : public KvDynamicWindow {
 public:
  static constexpr UINT kEditId = 3214;
  using KvDynamicWindow::KvDynamicWindow;
  ~KvDynamicInputWindow() override;

  void setTextAndPosition(POINT point, const CString& text, int centred, HDWP* positioning,
                          int* widthOut) override;
  void setActive(int state) override;
  // Focus to the edit control, the message posted to it again, editing on, capture.
  void beginEdit(const MSG* msg) override;
  // The edit control's text.
  CString getText() const override;
  void drawContent(CDC* dc, const RECT& rect) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  CEdit& Edit() { return m_edit; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // While editing: the mouse captured, the arrow cursor, and Esc kept from ending the running
  // message cycle; otherwise all three given back.
  void UpdateCapture();
  void OnEditChange();

  CEdit m_edit;
  CFont m_fontObject;
  bool m_updating = false;
};
