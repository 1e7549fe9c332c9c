#include "cadapi/editor/CPPToolTip.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>

#include "base/core/KvToolkitUtil.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/win/Debug.h"
#include "platform/win/Sync.h"

namespace {

constexpr LPCTSTR kClassName = _T("KvDraw_Hinttip");

// The classic scheme's system colours the defaults take: info text, info background and button
// shadow.
constexpr COLORREF kInfoText = RGB(0, 0, 0);
constexpr COLORREF kInfoBk = RGB(255, 255, 225);
constexpr COLORREF kButtonShadow = RGB(160, 160, 160);

constexpr int32_t kBalloonSizes[CPPToolTip::kSizeCount] = {16, 16, 12, 12, 4, 4, 12, 16, 16, 1, 1};
constexpr int32_t kPlainSizes[CPPToolTip::kSizeCount] = {0, 0, 3, 1, 0, 0, 0, 0, 0, 1, 1};

// The status-bar font of the system. A headless system has no non-client metrics, so the
// window system's own face at the status bar's usual size stands in.
LOGFONT StatusFont() {
  LOGFONT font = UiDefaultLogFont();
  font.lfHeight = -12;
  return font;
}

// The process-wide copy of the base font that every Create reads into.
LOGFONT s_baseFont = StatusFont();

// The polygon cut to the rectangle, one side at a time.
std::vector<POINT> Clip(std::vector<POINT> polygon, const RECT& r) {
  struct V {
    double x, y;
  };
  std::vector<V> p;
  for (const POINT& q : polygon) p.push_back(V{double(q.x), double(q.y)});
  auto cut = [&p](auto inside, auto cross) {
    std::vector<V> out;
    for (size_t i = 0; i < p.size(); ++i) {
      const V& a = p[i];
      const V& b = p[(i + 1) % p.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    p.swap(out);
  };
  auto atX = [](double x) {
    return [x](const V& a, const V& b) {
      return V{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
  };
  auto atY = [](double y) {
    return [y](const V& a, const V& b) {
      return V{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
  };
  const double l = r.left, t = r.top, rr = r.right, b = r.bottom;
  cut([l](const V& v) { return v.x >= l; }, atX(l));
  cut([rr](const V& v) { return v.x <= rr; }, atX(rr));
  cut([t](const V& v) { return v.y >= t; }, atY(t));
  cut([b](const V& v) { return v.y <= b; }, atY(b));
  std::vector<POINT> out;
  for (const V& v : p) out.push_back(POINT{LONG(std::lround(v.x)), LONG(std::lround(v.y))});
  return out;
}

COLORREF Blend(COLORREF c1, COLORREF c2, int i) {
  auto mix = [i](int a, int b) { return static_cast<BYTE>((a * (64 - i) + b * i) >> 6); };
  return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)),
             mix(GetBValue(c1), GetBValue(c2)));
}

}  // namespace

HHOOK CPPToolTip::s_hook = nullptr;
CPPToolTip* CPPToolTip::s_hookOwner = nullptr;

CPPToolTip::CPPToolTip() {
  const COLORREF palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                0x008080, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,
                                0xFF00FF, 0x00FFFF, 0xC0C0C0, 0xFFFFFF};
  std::copy(palette, palette + 16, m_colors);
  m_colors[16] = kInfoText;  // no value of its own: the text colour
  m_colors[kColorText] = kInfoText;
  m_colors[kColorBkBegin] = kInfoBk;
  m_colors[kColorBkMiddle] = kInfoBk;
  m_colors[kColorBkEnd] = kInfoBk;
  m_colors[21] = 0xEE0000;
  m_colors[22] = 0x8B1A55;
  m_colors[23] = 0x0000FF;
  m_colors[kColorShadow] = kButtonShadow;
  m_colors[kColorBorder] = kInfoText;
  std::copy(kBalloonSizes, kBalloonSizes + kSizeCount, m_sizes);
  m_baseFont = s_baseFont;
  m_bodyRegion.CreateRectRgn(0, 0, 0, 0);
  m_shadowRegion.CreateRectRgn(0, 0, 0, 0);
}

CPPToolTip::~CPPToolTip() {
  m_tools.clear();
  m_namedImages.clear();
  m_lineWidths.clear();
  m_lineHeights.clear();
  if (GetSafeHwnd() != nullptr) DestroyWindow();
  RemoveHook();
}

COLORREF CPPToolTip::GetColor(int index) const {
  return index >= 0 && index < kColorCount ? m_colors[index] : 0;
}

void CPPToolTip::SetColor(int index, COLORREF color) {
  if (index >= 0 && index < kColorCount) m_colors[index] = color;
}

int32_t CPPToolTip::GetSize(int index) const {
  return index >= 0 && index < kSizeCount ? m_sizes[index] : 0;
}

void CPPToolTip::SetSize(int index, int32_t value) {
  if (index >= 0 && index < kSizeCount) m_sizes[index] = value;
}

BOOL CPPToolTip::Create(CWnd* parent, BOOL balloon) {
  if (parent != nullptr && parent->GetSafeHwnd() == nullptr) return FALSE;
  return Create(parent != nullptr ? parent->GetSafeHwnd() : HWND{nullptr}, balloon);
}

BOOL CPPToolTip::Create(HWND parent, BOOL balloon) {
  if (!GetClassInfo(nullptr, kClassName, nullptr)) {
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpszClassName = kClassName;
    if (!AfxRegisterClass(&wc)) throw CResourceException();
  }
  if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP, RECT{0, 0, 0, 0},
                parent, 0))
    return FALSE;
  s_baseFont = StatusFont();
  m_baseFont = s_baseFont;
  const int32_t* column = balloon ? kBalloonSizes : kPlainSizes;
  std::copy(column, column + kSizeCount, m_sizes);
  return TRUE;
}

BOOL CPPToolTip::PreTranslateMessage(MSG* msg) {
  RelayMessage(msg);
  return CWnd::PreTranslateMessage(msg);
}

LRESULT CPPToolTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return FALSE;
    case WM_PAINT:
      OnPaint();
      return DefWindowProc(message, wParam, lParam);
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      return DefWindowProc(message, wParam, lParam);
    case WM_KILLFOCUS: {
      const LRESULT result = DefWindowProc(message, wParam, lParam);
      HideTip();
      return result;
    }
    case WM_DESTROY:
      RemoveHook();
      KillTimer(kShowTimer);
      KillTimer(kHideTimer);
      return DefWindowProc(message, wParam, lParam);
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CPPToolTip::OnTimer(UINT_PTR id) {
  auto step = [this, id] {
    if (id == kShowTimer) ShowStep();
    if (id == kHideTimer) HideStep();
  };
  if (!Kv::IsEnablePermanentTrySeh()) {
    step();
    return;
  }
  // Running out of memory goes on to the message loop; any other failure of a step is logged.
  try {
    step();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    OutputDebugStringW(L"KvDraw异常修复,CPPToolTip::OnTimer");
  }
}

void CPPToolTip::ShowTextAt(CPoint& point, const CString& text, bool pointGiven) {
  PPTOOLTIP_INFO info;
  // The parent may be a bare window record (the drawing view), so its handle is used.
  HWND parent = m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr;
  info.hWnd = parent;
  info.sTooltip = text;
  info.nMask = 0;
  if (!pointGiven && m_hideOnMove) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    if (parent) ::ScreenToClient(parent, &cursor);
    point = CPoint(cursor);
  }
  m_pendingIndex = -2;
  m_currentIndex = -1;
  m_current = info;
  POINT screen = point;
  if (parent) ::ClientToScreen(parent, &screen);
  m_lastPoint = CPoint(screen);
  ShowStep();
}

void CPPToolTip::ShowStep() {
  HideTip();
  Display(m_lastPoint);
  if (m_hideTime != 0 && !(m_current.nBehaviour & kBehaviourNoHideTimer))
    SetTimer(kHideTimer, m_hideTime, nullptr);
}

void CPPToolTip::HideStep() {
  if (m_current.nBehaviour & kBehaviourTimerStaysOverTip) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    if (IsWindowVisible() && WindowFromPoint(cursor) == GetSafeHwnd()) return;
  }
  HideTip();
}

void CPPToolTip::HideTip() {
  if (m_currentIndex == -2) m_currentIndex = -1;
  RemoveHook();
  if (GetSafeHwnd() == nullptr) return;
  KillTimer(kShowTimer);
  KillTimer(kHideTimer);
  ShowWindow(SW_HIDE);
}

std::unique_ptr<CDC> CPPToolTip::MakeMeasureDC() {
  auto dc = std::make_unique<CDC>();
  dc->CreateCompatibleDC(nullptr);
  return dc;
}

std::unique_ptr<CDC> CPPToolTip::MakePaintDC() { return std::make_unique<CPaintDC>(this); }

void CPPToolTip::Display(POINT target) {
  PPTOOLTIP_INFO& info = m_current;
  if (!(info.nMask & kMaskStyles)) info.nStyles = m_defaultStyles;
  if (!(info.nMask & kMaskEffect)) info.nEffect = m_defaultEffect;
  if (!(info.nMask & kMaskDirection)) info.nDirection = m_defaultDirection;
  if (!(info.nMask & kMaskBehaviour)) info.nBehaviour = m_defaultBehaviour;
  if (info.hIcon == nullptr && info.sTooltip.IsEmpty()) return;

  {
    std::unique_ptr<CDC> dc = MakeMeasureDC();
    RECT client;
    GetClientRect(&client);
    m_textSize = DrawMarkup(dc.get(), CRect(client), info.sTooltip, true);
  }
  // The icon's size comes from its information, which no icon handle here carries.
  m_iconSize = CSize(0, 0);

  int width = m_textSize.cx;
  int height = m_textSize.cy;
  if (!(m_iconSize == CSize(0, 0))) {
    width = m_iconSize.cx + m_textSize.cx + (m_textSize.cx != 0 ? m_sizes[kMarginCx] : 0);
    height = std::max<int>(m_iconSize.cy, m_textSize.cy);
  }
  width += 2 * m_sizes[kMarginCx];
  height += m_sizes[kArrowHeight] + 2 * m_sizes[kMarginCy];
  const bool shadow = (info.nStyles & kStyleShadow) != 0;
  if (shadow) {
    width += m_sizes[kShadowCx];
    height += m_sizes[kShadowCy];
  }
  const CRect placed = Place(width, height, target);
  SetWindowPos(nullptr, placed.left, placed.top, width + 2, height + 2,
               SWP_NOCOPYBITS | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  if (shadow) {
    width -= m_sizes[kShadowCx];
    height -= m_sizes[kShadowCy];
  }
  POINT local = target;
  ScreenToClient(&local);
  BuildBodyRegion(width, height, local);
  CRgn windowRegion;
  windowRegion.CopyRgn(&m_bodyRegion);
  if (shadow) {
    m_shadowRegion.CopyRgn(&m_bodyRegion);
    m_shadowRegion.OffsetRgn(m_sizes[kShadowCx], m_sizes[kShadowCy]);
    windowRegion.CombineRgn(&windowRegion, &m_shadowRegion, RGN_OR);
  }
  SetWindowRgn(&windowRegion, FALSE);
  // The window system asks a shown window to paint when its thread next looks at the queue.
  Invalidate();
  PostMessage(WM_PAINT);
  if (m_hookOnShow) InstallHook();
  m_hookOnShow = true;
}

CRect CPPToolTip::Place(int width, int height, POINT target) {
  RECT area = MyMultiMonitor()->GetWorkArea();
  RECT screen{0, 0, 0, 0};
  ::GetWindowRect(GetDesktopWindow(), &screen);
  // The work area's own edges bound the tip on all four sides: a monitor left of or above the
  // primary one has negative coordinates, and left and top bounds of 0 would throw the tip onto
  // another monitor. For the same reason an unusable work area is one narrower or lower than 10
  // pixels, not one whose right or bottom edge is below 10; the screen is used instead.
  LONG leftBound = area.left;
  LONG rightBound = area.right;
  LONG topBound = area.top;
  LONG bottomBound = area.bottom;
  if (area.right - area.left < 10) {
    leftBound = 0;
    rightBound = screen.right - screen.left;
  }
  if (area.bottom - area.top < 10) {
    topBound = 0;
    bottomBound = screen.bottom - screen.top;
  }
  const int distance = m_sizes[kArrowDistance];
  uint32_t direction = m_current.nDirection & 3;

  auto horizontal = [&](uint32_t d, LONG& left, LONG& right) {
    if (d == 0 || d == 2) {
      right = std::min<LONG>(rightBound, target.x + distance);
      left = right - width;
    } else {
      left = target.x - distance < leftBound ? leftBound : target.x - distance;
      right = left + width;
    }
    return left >= leftBound && right <= rightBound;
  };
  auto vertical = [&](uint32_t d, LONG& top, LONG& bottom) {
    if (d == 0 || d == 1) {
      bottom = target.y;
      top = target.y - height;
    } else {
      top = target.y;
      bottom = target.y + height;
    }
    return top >= topBound && bottom <= bottomBound;
  };

  CRect r;
  if (!horizontal(direction, r.left, r.right)) {
    const uint32_t flipped = direction ^ 1;  // 0 and 1, 2 and 3
    LONG left = 0, right = 0;
    if (horizontal(flipped, left, right)) {
      direction = flipped;
      r.left = left;
      r.right = right;
    } else {
      r.left = leftBound;
      r.right = leftBound + width;
    }
  }
  if (!vertical(direction, r.top, r.bottom)) {
    const uint32_t flipped = direction ^ 2;  // 0 and 2, 1 and 3
    LONG top = 0, bottom = 0;
    if (vertical(flipped, top, bottom)) {
      direction = flipped;
      r.top = top;
      r.bottom = bottom;
    } else {
      r.top = topBound;
      r.bottom = topBound + height;
    }
  }
  m_currentDirection = direction;
  if ((m_current.nStyles & kStyleShadow) && (direction == 0 || direction == 2))
    r.OffsetRect(m_sizes[kShadowCx], m_sizes[kShadowCy]);
  return r;
}

void CPPToolTip::BuildBodyRegion(int width, int height, POINT target) {
  CRect r(0, 0, width, height);
  const uint32_t d = m_currentDirection;
  LONG base;
  if (d == 0 || d == 1) {
    r.bottom -= m_sizes[kArrowHeight];
    base = r.bottom;
  } else {
    r.top += m_sizes[kArrowHeight];
    base = r.top;
  }
  CRgn body;
  if (m_current.nStyles & kStyleRounded)
    body.CreateRoundRectRgn(r.left, r.top, r.right + 1, r.bottom + 1, m_sizes[kRoundedCx],
                            m_sizes[kRoundedCy]);
  else
    body.CreateRectRgn(r.left, r.top, r.right + 1, r.bottom + 1);
  m_bodyRegion.CopyRgn(&body);
  if (m_current.nStyles & kStyleArrow) {
    LONG x1, x2;
    if (d == 0 || d == 2) {
      x1 = r.right - m_sizes[kArrowDistance];
      x2 = x1 - m_sizes[kArrowWidth];
    } else {
      x1 = r.left + m_sizes[kArrowDistance];
      x2 = x1 + m_sizes[kArrowWidth];
    }
    const POINT triangle[3] = {target, POINT{x1, base}, POINT{x2, base}};
    CRgn arrow;
    arrow.CreatePolygonRgn(triangle, 3, ALTERNATE);
    m_bodyRegion.CombineRgn(&body, &arrow, RGN_OR);
  }
}

void CPPToolTip::FillBackground(CDC* dc, const CRect& rect) {
  auto band = [&](const RECT& part, COLORREF color) {
    if (part.right <= part.left || part.bottom <= part.top) return;
    CBrush brush(color);
    for (const auto& polygon : m_bodyRegion.Polygons()) {
      const std::vector<POINT> piece = Clip(polygon, part);
      if (piece.size() < 3) continue;
      CRgn region;
      region.CreatePolygonRgn(piece.data(), static_cast<int>(piece.size()), ALTERNATE);
      dc->FillRgn(&region, &brush);
    }
  };
  // 64 bands of the gradient from c1 to c2 over [s, e) along x (horizontal) or y.
  auto gradient = [&](bool horizontal, LONG s, LONG e, COLORREF c1, COLORREF c2) {
    for (int i = 0; i < 64; ++i) {
      const LONG from = s + static_cast<LONG>((int64_t(e - s) * i) >> 6);
      const LONG to = s + static_cast<LONG>((int64_t(e - s) * (i + 1)) >> 6);
      if (from >= to) continue;
      const RECT part = horizontal ? RECT{from, rect.top, to, rect.bottom}
                                   : RECT{rect.left, from, rect.right, to};
      band(part, Blend(c1, c2, i));
    }
  };
  const COLORREF begin = m_colors[kColorBkBegin];
  const COLORREF middle = m_colors[kColorBkMiddle];
  const COLORREF end = m_colors[kColorBkEnd];
  const LONG midX = rect.left + rect.Width() / 2;
  const LONG midY = rect.top + rect.Height() / 2;
  switch (m_current.nEffect) {
    case 1:
      gradient(true, rect.left, rect.right, begin, end);
      break;
    case 2:
      gradient(false, rect.top, rect.bottom, begin, end);
      break;
    case 3:
      gradient(true, rect.left, midX, begin, end);
      gradient(true, midX, rect.right, end, begin);
      break;
    case 4:
      gradient(false, rect.top, midY, begin, end);
      gradient(false, midY, rect.bottom, end, begin);
      break;
    case 5:
      gradient(true, rect.left, midX, begin, middle);
      gradient(true, midX, rect.right, middle, end);
      break;
    case 6:
      gradient(false, rect.top, midY, begin, middle);
      gradient(false, midY, rect.bottom, middle, end);
      break;
    default:
      band(rect, begin);
      break;
  }
}

void CPPToolTip::OnPaint() {
  if (m_pendingIndex != -2) return;
  m_currentIndex = m_pendingIndex;
  m_pendingIndex = -1;
  // The headless window shows nothing while it is drawn, so it is painted directly instead of
  // through a memory bitmap.
  std::unique_ptr<CDC> dc = MakePaintDC();
  RECT client;
  GetClientRect(&client);
  CRect rect(client.left, client.top, client.right - 1, client.bottom - 1);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  const uint32_t styles = m_current.nStyles;
  if (styles & kStyleShadow) {
    const int old = dc->SetROP2(R2_MASKPEN);
    CBrush shadow(m_colors[kColorShadow]);
    dc->FillRgn(&m_shadowRegion, &shadow);
    dc->SetROP2(old);
    rect.right -= m_sizes[kShadowCx];
    rect.bottom -= m_sizes[kShadowCy];
  }
  FillBackground(dc.get(), rect);
  CBrush border(m_colors[kColorBorder]);
  dc->FrameRgn(&m_bodyRegion, &border, m_sizes[kBorderCx], m_sizes[kBorderCy]);
  rect.DeflateRect(m_sizes[kMarginCx], m_sizes[kMarginCy]);
  if (m_currentDirection == 2 || m_currentDirection == 3)
    rect.top += m_sizes[kArrowHeight];
  else
    rect.bottom -= m_sizes[kArrowHeight];
  if (!(m_iconSize == CSize(0, 0))) rect.left += m_iconSize.cx + m_sizes[kMarginCx];
  if (styles & kStyleBottomText)
    rect.top = rect.bottom - m_textSize.cy;
  else if (styles & kStyleVCenterText)
    rect.top += (rect.Height() - m_textSize.cy) / 2;
  DrawMarkup(dc.get(), rect, m_current.sTooltip, false);
}

void CPPToolTip::RelayMessage(MSG* msg) {
  if (msg == nullptr) return;
  switch (msg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      HideTip();
      return;
    case WM_MOUSEMOVE:
      break;
    default:
      return;
  }
  const CPoint point(msg->pt);
  if (point == m_lastPoint) return;
  if (!m_hideOnMove && (m_pendingIndex == -2 || m_currentIndex == -2)) return;
  if (!(m_defaultStyles & kStyleNoActiveWindowNeeded) && GetActiveWindow() == nullptr) return;
  m_lastPoint = point;
  // The hover test finds a tool record of the window under the point; the list is empty, so
  // none is ever found.
  if ((m_current.nBehaviour & kBehaviourStayOverTip) && IsWindowVisible() &&
      WindowFromPoint(point) == GetSafeHwnd())
    return;
  HideTip();
  m_pendingIndex = -1;
  m_currentIndex = -1;
}

void CPPToolTip::InstallHook() {
  if (s_hook != nullptr || s_hookOwner != nullptr) return;
  s_hook = SetWindowsHookEx(WH_MOUSE, &CPPToolTip::MouseHookProc, nullptr, GetCurrentThreadId());
  if (s_hook != nullptr) s_hookOwner = this;
}

void CPPToolTip::RemoveHook() {
  if (s_hookOwner != this) return;
  if (s_hook != nullptr) UnhookWindowsHookEx(s_hook);
  s_hook = nullptr;
  s_hookOwner = nullptr;
}

LRESULT CPPToolTip::MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  // Relaying may hide the tip and remove the hook, so the chain is continued from the handle
  // taken first.
  HHOOK self = s_hook;
  if (code == HC_ACTION && s_hookOwner != nullptr) {
    const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
    MSG msg{s_hookOwner->GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, info->pt};
    s_hookOwner->RelayMessage(&msg);
  }
  return CallNextHookEx(self, code, wParam, lParam);
}

CSize CPPToolTip::DrawResourceImage(CDC* dc, int kind, uint32_t id, COLORREF mask, int cx, int cy,
                                    int x, int y, bool measureOnly) {
  // Every handle taken here is given back on each road out, in the measuring pass too.
  struct IconHandle {
    HICON icon = nullptr;
    ~IconHandle() { DestroyIcon(icon); }
  };
  const CPoint at(x, y);
  switch (kind) {
    case kImageIcon: {
      LPCTSTR name = MAKEINTRESOURCE(id);
      IconHandle loaded{static_cast<HICON>(LoadImage(AfxFindResourceHandle(name, RT_GROUP_ICON),
                                                     name, IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR))};
      ICONINFO info;
      if (loaded.icon == nullptr || !GetIconInfo(loaded.icon, &info)) return CSize(0, 0);
      const CSize size(2 * static_cast<int>(info.xHotspot), 2 * static_cast<int>(info.yHotspot));
      if (!measureOnly) dc->DrawState(at, size, loaded.icon, DST_ICON);
      return size;
    }
    case kImageBitmap:
    case kImageMaskedBitmap: {
      CBitmap loaded;
      if (!loaded.LoadBitmap(id)) return CSize(0, 0);
      const CSize size(cx != 0 ? cx : loaded.Width(), cy != 0 ? cy : loaded.Height());
      // A size from the text that no bitmap could have (more than 2^26 pixels) takes its
      // space but draws nothing, rather than asking for gigabytes.
      if (measureOnly || size.cx <= 0 || size.cy <= 0 ||
          static_cast<int64_t>(size.cx) * size.cy > (int64_t{1} << 26))
        return size;
      CDC source, target;
      source.CreateCompatibleDC(dc);
      target.CreateCompatibleDC(dc);
      CBitmap copy;
      if (!copy.CreateCompatibleBitmap(dc, size.cx, size.cy)) return size;
      source.SelectObject(&loaded);
      target.SelectObject(&copy);
      if (size.cx == loaded.Width() && size.cy == loaded.Height())
        target.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
      else
        target.StretchBlt(0, 0, size.cx, size.cy, &source, 0, 0, loaded.Width(), loaded.Height(),
                          SRCCOPY);
      if (kind == kImageMaskedBitmap) {
        CImageList list;
        list.Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 1, 1);
        list.Add(&copy, mask);
        IconHandle first{list.ExtractIcon(0)};
        if (first.icon != nullptr) dc->DrawState(at, size, first.icon, DST_ICON);
      } else {
        dc->BitBlt(x, y, size.cx, size.cy, &target, 0, 0, SRCCOPY);
      }
      return size;
    }
    case kImageListImage: {
      IMAGEINFO info;
      if (!m_imageList.GetImageInfo(static_cast<int>(id), &info)) return CSize(0, 0);
      const CSize size(info.rcImage.right - info.rcImage.left,
                       info.rcImage.bottom - info.rcImage.top);
      if (!measureOnly) {
        IconHandle icon{m_imageList.ExtractIcon(static_cast<int>(id))};
        if (icon.icon != nullptr) dc->DrawState(at, size, icon.icon, DST_ICON);
      }
      return size;
    }
    default:
      return CSize(0, 0);
  }
}
