#pragma once
// The pop-up hint window of the drawing view: a text in a small mark-up language (fonts,
// colours, alignment, tabs, lines, images) inside a body with rounded corners, an arrow that
// points at a point of the view, a border and a drop shadow. It is placed inside the work area
// of the monitor under the cursor, flipping to the other side of the point where it would not
// fit, and hides again on a key, a click, a pointer move elsewhere or when its time runs out.
// Desktop family only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CRgn.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CString.h"

// One tip: the window it belongs to, a bounding rectangle in that window's client coordinates
// (empty: the whole window), an icon, the text and its settings. A set mask bit keeps the
// record's own value; a clear one takes the tooltip's default when the tip is shown.
struct tagPPTOOLTIP_INFO {
  HWND hWnd = nullptr;
  RECT rectBounds{0, 0, 0, 0};
  HICON hIcon = nullptr;
  CString sTooltip;
  uint32_t nMask = 0;
  uint32_t nStyles = 0;
  uint32_t nDirection = 0;
  uint32_t nEffect = 0;
  uint32_t nBehaviour = 0;
};
using PPTOOLTIP_INFO = tagPPTOOLTIP_INFO;

// An image known by name: its resource number and kind (0 icon, 1 bitmap, 2 bitmap drawn with
// its mask colour transparent).
struct tagPPTOOLTIP_NAME_RES {
  CString sName;
  uint32_t nID = 0;
  BYTE nTypeRes = 0;
  COLORREF crMask = 0;
};

class CPPToolTip : public CWnd {
 public:
  // Override-mask bits of a tip record.
  static constexpr uint32_t kMaskStyles = 0x1;
  static constexpr uint32_t kMaskEffect = 0x2;
  static constexpr uint32_t kMaskDirection = 0x8;
  static constexpr uint32_t kMaskBehaviour = 0x10;
  // Style bits.
  static constexpr uint32_t kStyleArrow = 0x1;
  static constexpr uint32_t kStyleShadow = 0x2;
  static constexpr uint32_t kStyleRounded = 0x4;
  static constexpr uint32_t kStyleVCenterText = 0x8;
  static constexpr uint32_t kStyleBottomText = 0x10;
  static constexpr uint32_t kStyleVCenterIcon = 0x20;
  static constexpr uint32_t kStyleBottomIcon = 0x40;
  static constexpr uint32_t kStyleNoActiveWindowNeeded = 0x100;
  static constexpr uint32_t kStyleDisabledChildren = 0x200;
  // Behaviour bits.
  static constexpr uint32_t kBehaviourStayOverTip = 0x4;
  static constexpr uint32_t kBehaviourTimerStaysOverTip = 0x8;
  static constexpr uint32_t kBehaviourNoHideTimer = 0x10;
  // Size-table indices.
  enum SizeIndex {
    kRoundedCx,
    kRoundedCy,
    kMarginCx,
    kMarginCy,
    kShadowCx,
    kShadowCy,
    kArrowWidth,
    kArrowHeight,
    kArrowDistance,
    kBorderCx,
    kBorderCy,
    kSizeCount
  };
  // Colour-table indices with a meaning of their own.
  enum ColorIndex {
    kColorText = 17,
    kColorBkBegin = 18,
    kColorBkMiddle = 19,
    kColorBkEnd = 20,
    kColorShadow = 24,
    kColorBorder = 25,
    kColorCount = 26
  };
  // The timers: the show step (never set here; it runs at once) and the hide step.
  static constexpr UINT_PTR kShowTimer = 256;
  static constexpr UINT_PTR kHideTimer = 257;

  CPPToolTip();
  ~CPPToolTip() override;

  // Registers the window class "KvDraw_Hinttip" when needed (a failed registration throws
  // CResourceException), makes the popup window owned by the parent (FALSE when it cannot),
  // reads the base font and fills the size table from the balloon or the plain column.
  virtual BOOL Create(CWnd* parent, BOOL balloon = TRUE);
  // The same over a parent that is only a window record (the drawing view's window).
  BOOL Create(HWND parent, BOOL balloon = TRUE);
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Shows the text at the point (client coordinates of the parent) at once. Without
  // `pointGiven` and with the hide-on-move flag the cursor's client position is used and
  // written back.
  void ShowTextAt(CPoint& point, const CString& text, bool pointGiven);
  // Every message its owner pre-translates: keys and clicks hide the tip, a pointer move
  // elsewhere hides it.
  void RelayMessage(MSG* msg);
  void HideTip();
  // Measures (measureOnly) or draws the mark-up text in the rectangle; the size of the block.
  CSize DrawMarkup(CDC* dc, CRect rect, const CString& text, bool measureOnly);

  // Settings.
  void SetHideOnMove(bool hide) { m_hideOnMove = hide; }
  bool IsHideOnMove() const { return m_hideOnMove; }
  void SetHookOnShow(bool hook) { m_hookOnShow = hook; }
  void SetDefaultStyles(uint32_t styles) { m_defaultStyles = styles; }
  uint32_t GetDefaultStyles() const { return m_defaultStyles; }
  void SetDefaultDirection(uint32_t direction) { m_defaultDirection = direction; }
  uint32_t GetDefaultDirection() const { return m_defaultDirection; }
  void SetDefaultEffect(uint32_t effect) { m_defaultEffect = effect; }
  void SetDefaultBehaviour(uint32_t behaviour) { m_defaultBehaviour = behaviour; }
  // Milliseconds a shown tip stays; 0 starts no hide timer.
  void SetHideTime(UINT milliseconds) { m_hideTime = milliseconds; }
  UINT GetHideTime() const { return m_hideTime; }
  COLORREF GetColor(int index) const;
  void SetColor(int index, COLORREF color);
  int32_t GetSize(int index) const;
  void SetSize(int index, int32_t value);
  const LOGFONT& GetBaseFont() const { return m_baseFont; }

  // State.
  int GetPendingIndex() const { return m_pendingIndex; }
  int GetCurrentIndex() const { return m_currentIndex; }
  uint32_t GetCurrentDirection() const { return m_currentDirection; }
  CPoint GetLastPointerPosition() const { return m_lastPoint; }
  const PPTOOLTIP_INFO& GetCurrentRecord() const { return m_current; }
  CSize GetTextSize() const { return m_textSize; }
  const CRgn& GetBodyRegion() const { return m_bodyRegion; }
  const std::vector<uint32_t>& GetLineWidths() const { return m_lineWidths; }
  const std::vector<uint32_t>& GetLineHeights() const { return m_lineHeights; }
  // Whether this tooltip owns the process's mouse hook.
  bool OwnsMouseHook() const { return s_hookOwner == this; }

 protected:
  // The device contexts of the measuring pass and of painting; a test gives its own.
  virtual std::unique_ptr<CDC> MakeMeasureDC();
  virtual std::unique_ptr<CDC> MakePaintDC();
  // Image kinds of DrawResourceImage.
  static constexpr int kImageIcon = 0;
  static constexpr int kImageBitmap = 1;
  static constexpr int kImageMaskedBitmap = 2;
  static constexpr int kImageListImage = 3;
  // An image at (x, y) of cx x cy (0: its own size), or only measured; its size, (0, 0) when it
  // does not exist. Icons and bitmaps come from the resources of the module the resource search
  // finds (AfxFindResourceHandle), a masked bitmap with the mask colour transparent; the id of
  // an image-list image is its index and its size the list's.
  virtual CSize DrawResourceImage(CDC* dc, int kind, uint32_t id, COLORREF mask, int cx, int cy,
                                  int x, int y, bool measureOnly);

  // The images the tags "img" and "ilst" name. The tooltip itself puts nothing into them.
  std::vector<tagPPTOOLTIP_NAME_RES> m_namedImages;
  CImageList m_imageList;

 private:
  // One measuring or drawing pass of DrawMarkup.
  class MarkupPass;

  void OnPaint();
  void OnTimer(UINT_PTR id);
  void ShowStep();
  void HideStep();
  void Display(POINT target);
  // Places a rectangle of w x h for the target point (screen coordinates); sets the current
  // direction.
  CRect Place(int width, int height, POINT target);
  void BuildBodyRegion(int width, int height, POINT target);
  void FillBackground(CDC* dc, const CRect& rect);
  void InstallHook();
  void RemoveHook();
  static LRESULT MouseHookProc(int code, WPARAM wParam, LPARAM lParam);

  COLORREF m_colors[kColorCount];
  int32_t m_sizes[kSizeCount];
  uint32_t m_defaultStyles = 0x27;
  uint32_t m_defaultDirection = 3;
  uint32_t m_defaultEffect = 0;
  uint32_t m_defaultBehaviour = 0;
  UINT m_hideTime = 5000;
  LOGFONT m_baseFont{};

  PPTOOLTIP_INFO m_current;
  int m_pendingIndex = -1;
  int m_currentIndex = -1;
  CPoint m_lastPoint{-1, -1};
  uint32_t m_currentDirection = 0;
  CSize m_iconSize;
  CSize m_textSize;
  CRgn m_bodyRegion;
  CRgn m_shadowRegion;
  std::vector<uint32_t> m_lineWidths;
  std::vector<uint32_t> m_lineHeights;
  // The widest line of the last measuring pass: a percentage rule is a share of it, when
  // measured and when drawn alike (the window is made that wide).
  int m_percentWidth = -1;
  bool m_hideOnMove = false;
  bool m_hookOnShow = true;
  std::vector<PPTOOLTIP_INFO> m_tools;

  static HHOOK s_hook;
  static CPPToolTip* s_hookOwner;
};
