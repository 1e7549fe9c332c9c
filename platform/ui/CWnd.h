#pragma once
// The class library's window object over the headless window records of WinMessage.h: a CWnd
// owns one record whose procedure calls the object's WindowProc, so derived windows handle
// their messages by overriding it and passing the rest to the base. State that the window
// system keeps (visibility, enabling, owner, rectangle) stays in the record; what only this
// layer needs (text, icons, shape, the picture painting draws into) stays in the object.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CObject.h"
#include "platform/ui/CRgn.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"

// Window styles the callers name.
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_DISABLED = 0x08000000u;
constexpr DWORD WS_BORDER = 0x00800000u;
constexpr DWORD WS_VSCROLL = 0x00200000u;
constexpr DWORD WS_HSCROLL = 0x00100000u;
constexpr DWORD WS_TABSTOP = 0x00010000u;
constexpr DWORD WS_EX_TOPMOST = 0x00000008u;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080u;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000u;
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

// What WM_CREATE carries in lParam: the creation parameters, the rectangle in the parent's
// client coordinates for a child, on the screen otherwise.
struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  void* hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCTSTR lpszName;
  LPCTSTR lpszClass;
  DWORD dwExStyle;
};
// What WM_GETMINMAXINFO carries in lParam; a window changes the sizes it wants to limit.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};
// The head of every WM_NOTIFY record: the sender, its id and the notice.
struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

// MFC's exception for a resource the system could not make.
class CResourceException {};

class CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)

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
  // A child (WS_CHILD) is placed in its parent's client coordinates, here and in
  // SetWindowPos, and moves with its parent. The window gets WM_CREATE with its CREATESTRUCT
  // (-1 there destroys it again and answers FALSE), then WM_SIZE with its size.
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);
  // The same with a parent that is only a window record (not made through a CWnd).
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                HWND parent, UINT id);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                std::nullptr_t, UINT id) {
    return CreateEx(exStyle, className, windowName, style, rect, static_cast<CWnd*>(nullptr), id);
  }
  // Sends WM_DESTROY, then forgets the window; FALSE without one.
  virtual BOOL DestroyWindow();
  virtual BOOL PreTranslateMessage(MSG* msg);
  // A notification this window sent to its parent (WM_COMMAND, WM_NOTIFY), offered back to it
  // by the parent's default handling before the parent answers it: TRUE takes it, with the
  // result in *result. The base takes nothing.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Every message of the window; the base answers through DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The window system's default: WM_PAINT validates, WM_ERASEBKGND answers TRUE, WM_GETTEXT
  // and WM_GETTEXTLENGTH read the text, a child's WM_COMMAND and WM_NOTIFY are offered back to
  // the child (OnChildNotify), others 0.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void GetWindowRect(RECT* rect) const;
  // (0, 0, width, height).
  void GetClientRect(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void ScreenToClient(POINT* point) const;
  void ScreenToClient(RECT* rect) const;
  // Places the window in the middle of its owner (a top-level owner, else the screen), its
  // size kept.
  void CenterWindow(CWnd* alternateOwner = nullptr);
  CWnd* GetParent() const;
  int GetDlgCtrlID() const { return static_cast<int>(m_id); }
  // The child window object with the id, or null.
  CWnd* GetDlgItem(int id) const;
  // The child window objects (WS_CHILD) in the order they were made.
  std::vector<CWnd*> UiChildren() const;
  // Sends the message to each child window object in that order and, when deep, to each child's
  // descendants after the child itself.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                BOOL deep = TRUE);
  // The focus and the mouse capture of the thread (WinMessage.h), as window objects.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  // WM_SETFONT: the font is kept (not owned) and used by controls that draw text.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const { return m_font; }
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC procedure);
  BOOL KillTimer(UINT_PTR id);
  // Makes the window active (of its thread); answers the object of the window active before.
  CWnd* SetActiveWindow();
  // The window record's styles; 0 without a window.
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }
  // Takes the `remove` bits out of the style and puts the `add` bits in; with flags, then
  // SetWindowPos with them, neither moving, sizing, reordering nor activating the window.
  // FALSE without a window or when the style stays as it was.
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  const CString& GetClassName() const { return m_className; }

  // Through WM_SETTEXT while the window exists, so that controls hear of it.
  void SetWindowText(LPCTSTR text);
  void GetWindowText(CString& text) const { text = m_text; }
  CString GetWindowText() const { return m_text; }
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
  // Marks and paints at once.
  void RedrawWindow();
  // A device context over the window's picture (valid until the window's size changes), and
  // its release.
  CDC* GetDC();
  int ReleaseDC(CDC* dc);
  bool IsInvalid() const { return m_invalid; }
  // The picture painting draws into: a bitmap of the window's size, made anew when the size
  // changed; null while the window has no area.
  CBitmap* WindowPicture();

  virtual BOOL IsFrameWnd() const { return FALSE; }

  HWND m_hWnd = nullptr;

 protected:
  // Called after the window is gone.
  virtual void PostNcDestroy() {}
  // The window's text: WM_SETTEXT replaces it.
  CString m_text;

 private:
  static LRESULT RecordProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();

  CString m_className;
  UINT m_id = 0;
  CFont* m_font = nullptr;
  std::unique_ptr<CDC> m_pictureDC;
  HICON m_bigIcon = nullptr;
  HICON m_smallIcon = nullptr;
  std::unique_ptr<CRgn> m_shape;
  bool m_invalid = false;
  std::unique_ptr<CBitmap> m_picture;
};

// Marks the window object of the handle for painting (the rectangle is not kept: the whole
// window repaints); FALSE for a handle that is no window object.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);

// A main frame window: the only thing that sets it apart here is that it says it is one.
class CFrameWnd : public CWnd {
  DECLARE_DYNAMIC(CFrameWnd)

 public:
  BOOL IsFrameWnd() const override { return TRUE; }
};

// The device context of a paint: it draws into the window's picture and marks the window
// painted.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
};
