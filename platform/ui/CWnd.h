#pragma once
// The class library's window object over the headless window records of WinMessage.h: a CWnd
// owns one record whose procedure calls the object's WindowProc, so derived windows handle
// their messages by overriding it and passing the rest to the base. State that the window
// system keeps (visibility, enabling, owner, rectangle) stays in the record; what only this
// layer needs (text, icons, shape, the picture painting draws into) stays in the object.
#include <memory>

#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CRgn.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"

// Window styles the callers name.
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_DISABLED = 0x08000000u;
constexpr DWORD WS_EX_TOPMOST = 0x00000008u;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080u;
// Class styles.
constexpr UINT CS_SAVEBITS = 0x0800;
// Icon kinds of WM_SETICON.
constexpr int ICON_SMALL = 0;
constexpr int ICON_BIG = 1;

// A window class: the fields callers fill.
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCTSTR lpszMenuName;
  LPCTSTR lpszClassName;
};
// Registration by name, process-wide; a name registers once (FALSE the second time or for a
// null name).
BOOL AfxRegisterClass(const WNDCLASS* windowClass);
// Whether the class name is registered, with its record.
BOOL GetClassInfo(HINSTANCE module, LPCTSTR className, WNDCLASS* windowClass);
// Forgets every registered class (tests).
void UiResetWindowClasses();

// MFC's exception for a resource the system could not make.
class CResourceException {};

class CWnd {
 public:
  CWnd() = default;
  // Destroys the window when it still exists.
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  // The object of a window made through CreateEx; null for any other handle.
  static CWnd* FromHandlePermanent(HWND window);

  // Makes the window: its screen rectangle, owner (the parent's window), text and styles.
  // WS_VISIBLE shows it and WS_DISABLED disables it. FALSE when the object has a window already
  // or the parent has none.
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);
  // Sends WM_DESTROY, then forgets the window; FALSE without one.
  virtual BOOL DestroyWindow();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Every message of the window; the base answers through DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window system's default: WM_PAINT validates, WM_ERASEBKGND answers TRUE, others 0.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(RECT* rect) const;
  // (0, 0, width, height).
  void GetClientRect(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void ScreenToClient(POINT* point) const;
  CWnd* GetParent() const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure);
  BOOL KillTimer(UINT_PTR id);
  // Makes the window active (of its thread); answers the object of the window active before.
  CWnd* SetActiveWindow();
  DWORD GetStyle() const { return m_style; }
  DWORD GetExStyle() const { return m_exStyle; }
  const CString& GetClassName() const { return m_className; }

  void SetWindowText(LPCTSTR text) { m_text = text ? CString(text) : CString(); }
  void GetWindowText(CString& text) const { text = m_text; }
  // Answers the icon of that kind set before.
  HICON SetIcon(HICON icon, BOOL big);
  HICON GetIcon(BOOL big) const { return big ? m_bigIcon : m_smallIcon; }

  // The window's shape: a copy of the region is kept (null: the whole rectangle). Answers
  // non-zero.
  int SetWindowRgn(const CRgn* region, BOOL redraw);
  // The shape set last, or null.
  const CRgn* GetWindowShape() const { return m_shape.get(); }

  // Marks the window for painting; UpdateWindow then sends WM_PAINT when it is marked.
  void Invalidate() { m_invalid = true; }
  BOOL UpdateWindow();
  bool IsInvalid() const { return m_invalid; }
  // The picture painting draws into: a bitmap of the window's size, made anew when the size
  // changed; null while the window has no area.
  CBitmap* WindowPicture();

  virtual BOOL IsFrameWnd() const { return FALSE; }

  HWND m_hWnd = nullptr;

 protected:
  // Called after the window is gone.
  virtual void PostNcDestroy() {}

 private:
  static LRESULT RecordProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();

  DWORD m_style = 0;
  DWORD m_exStyle = 0;
  CString m_className;
  CString m_text;
  HICON m_bigIcon = nullptr;
  HICON m_smallIcon = nullptr;
  std::unique_ptr<CRgn> m_shape;
  bool m_invalid = false;
  std::unique_ptr<CBitmap> m_picture;
};

// A main frame window: the only thing that sets it apart here is that it says it is one.
class CFrameWnd : public CWnd {
 public:
  BOOL IsFrameWnd() const override { return TRUE; }
};

// The device context of a paint: it draws into the window's picture and marks the window
// painted.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
};
