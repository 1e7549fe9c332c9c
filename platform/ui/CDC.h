#pragma once
// Device contexts of the graphics interface, headless: a memory DC draws into the bitmap
// selected into it, and a bitmap is a cairo ARGB32 image, so what is drawn can be read back
// pixel by pixel and written out as an image. Drawing is aliased and follows the graphics
// interface's conventions: integer device coordinates with y down; a thin pen (width 0 or 1)
// steps pixel by pixel from the first point and leaves out the last one; a polygon is filled
// with the brush and outlined with the pen. The mix mode (SetROP2) applies to pens and brushes
// pixel by pixel on the colour channels, so that an XOR drawing made twice leaves the picture as
// it was; cairo's own XOR operator mixes alpha, not colours, so it is not used. The DC knows
// nothing of what it is asked to draw.
#include <cstdint>
#include <vector>

#include "platform/ui/AtlTypes.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/UiResources.h"

struct _cairo;
struct _cairo_surface;
struct KvGdiDeviceContext;
using HDC = KvGdiDeviceContext*;
// A printer's abort procedure: false ends the job.
using ABORTPROC = BOOL (*)(HDC, int);

class CBitmap;
class CDC;
namespace Gdiplus {
class Graphics;
}
class CRgn;

// A font made from its description; what it looks like is up to the device context that draws
// with it.
class CFont {
 public:
  CFont() = default;
  // False when the font is made already or the description is null.
  BOOL CreateFontIndirect(const LOGFONT* font);
  // A font of the face whose character height is the size in tenths of a point on the device
  // context (its LOGPIXELSY; the screen's 96 dots an inch without one).
  BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);
  BOOL DeleteObject();
  bool IsCreated() const { return m_created; }
  int GetLogFont(LOGFONT* font) const;
  const LOGFONT& LogFont() const { return m_font; }

 private:
  LOGFONT m_font{};
  bool m_created = false;
};

// The description of the device context's own font: 16 pixels, normal weight, "DejaVu Sans".
LOGFONT UiDefaultLogFont();
// Registers once per process the release of cairo's and fontconfig's font caches at exit; every
// user of cairo's text calls it before its first text.
void UiReleaseFontsAtExit();

class CPen {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);

  int m_style = PS_SOLID;
  int m_width = 1;
  COLORREF m_color = RGB(0, 0, 0);
};

class CBrush {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  // A brush of the bitmap's picture, copied (the bitmap may go afterwards). The picture is kept
  // for the code that draws with it; the DC's own fills draw the brush's colour. FALSE for a
  // bitmap not made.
  BOOL CreatePatternBrush(const CBitmap* bitmap);
  bool IsPattern() const { return m_pattern.IsValid(); }
  const UiImage& Pattern() const { return m_pattern; }

  // A hollow brush fills nothing.
  bool m_hollow = false;
  COLORREF m_color = RGB(255, 255, 255);

 private:
  UiImage m_pattern;
};

// A picture of width x height pixels, black when made.
class CBitmap {
 public:
  CBitmap() = default;
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;
  ~CBitmap();

  // The DC is not read: every bitmap is 32 bits a pixel. False for a size that is not
  // positive or larger than 32767, or a bitmap made already.
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // Made from the picture, its pixels copied; FALSE when made already or the picture is empty.
  BOOL CreateFromImage(const UiImage& image);
  // Made from rows of pixels, top-down: 32-bit 0x00RRGGBB values (planes 1, bit count 32), or
  // monochrome rows padded to 16 bits with the highest bit leftmost, a set bit white and a clear
  // one black (planes 1, bit count 1). FALSE for another format, no bits, or as CreateFromImage.
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
  // The bitmap resource of the number from the module the resource search finds
  // (AfxFindResourceHandle); FALSE when there is none or the bitmap is made already.
  BOOL LoadBitmap(UINT id);
  // The pixels with straight alpha; empty for a bitmap not made.
  UiImage ToImage() const;
  BOOL DeleteObject();
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // Writes the picture as a PNG file; false when it cannot.
  bool WritePng(const char* path) const;
  // The cairo image itself (premultiplied ARGB32), for a presenter that shows it as it is; null
  // for a bitmap not made.
  _cairo_surface* CairoSurface() const { return m_surface; }

 private:
  friend class CDC;
  friend class Gdiplus::Graphics;
  _cairo_surface* m_surface = nullptr;
  int m_width = 0;
  int m_height = 0;
};

class CDC {
 public:
  CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  // A memory DC; the other DC is not read. Draws nothing until a bitmap is selected.
  BOOL CreateCompatibleDC(CDC* other);
  BOOL DeleteDC();

  // Each answers the object selected before (the DC's own default pen and brush at first,
  // null for the bitmap). The objects must outlive their selection; null is refused and
  // answers null.
  CBitmap* SelectObject(CBitmap* bitmap);
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CBitmap* GetCurrentBitmap() const { return m_bitmap; }

  POINT MoveTo(int x, int y);
  // A line from the current position to (x, y) with the pen, leaving out (x, y), which
  // becomes the current position.
  virtual BOOL LineTo(int x, int y);
  BOOL Polyline(const POINT* points, int count);
  // Lines from the current position through the points in turn, as that many LineTo calls
  // draw them; the last point becomes the current position. No points: false.
  virtual BOOL PolylineTo(const POINT* points, int count);
  // Filled with the brush (even-odd), outlined with the pen. Fewer than 2 points: false.
  virtual BOOL Polygon(const POINT* points, int count);
  // Each polygon of the region filled with the brush, without an outline.
  BOOL FillRgn(const CRgn* region, CBrush* brush);
  // The outline of each polygon of the region in the brush's colour, width x height pixels.
  BOOL FrameRgn(const CRgn* region, CBrush* brush, int width, int height);

  // Text. The font answers the font selected before (the DC's own at first). Text is drawn
  // with its cell's top-left corner at (x, y) in the text colour, over a box in the background
  // colour when the background mode is OPAQUE; underline and strike-out are lines of the text
  // colour. This DC draws with cairo's own fonts (the face named, else DejaVu Sans), unsmoothed.
  virtual CFont* SelectObject(CFont* font);
  virtual BOOL TextOut(int x, int y, LPCTSTR text, int count);
  // The width and height of the text's cells in the selected font.
  virtual CSize GetTextExtent(LPCTSTR text, int count) const;
  virtual BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  // TRANSPARENT or OPAQUE (the first); answers the previous mode, 0 for another value.
  int SetBkMode(int mode);
  int GetBkMode() const { return m_bkMode; }
  const LOGFONT& CurrentLogFont() const { return m_font->LogFont(); }
  // The ellipse inside the rectangle (right and bottom left out), filled with the brush and
  // outlined with the pen. An empty rectangle draws nothing: false.
  BOOL Ellipse(int left, int top, int right, int bottom);
  virtual void FillSolidRect(int x, int y, int width, int height, COLORREF color);
  void FillSolidRect(const RECT* rect, COLORREF color);
  // The rectangle in the brush's colour; a hollow or null brush fills nothing.
  void FillRect(const RECT* rect, const CBrush* brush);

  COLORREF SetPixel(int x, int y, COLORREF color);
  // CLR_INVALID outside the bitmap or without one.
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetBkColor(COLORREF color);
  // The pen and the brush selected now.
  CPen* GetCurrentPen() const { return m_pen; }
  CBrush* GetCurrentBrush() const { return m_brush; }
  // The mix mode of lines and fills (R2_COPYPEN at first); answers the previous one, or 0 for
  // a mode the DC does not know, which is refused. SetPixel and FillSolidRect always copy.
  int SetROP2(int mode);
  int GetROP2() const { return m_rop2; }
  COLORREF GetBkColor() const { return m_bkColor; }
  // HORZRES and VERTRES: the selected bitmap's size; LOGPIXELSX and LOGPIXELSY: the screen's 96;
  // TECHNOLOGY: DT_RASDISPLAY; 0 for anything else. A printer's device context answers its own.
  virtual int GetDeviceCaps(int index) const;

  // The handle of a device context that has one (a printer's); null for a memory DC.
  virtual HDC GetSafeHdc() const { return nullptr; }
  // The device context of a handle, null for one no device context holds.
  static CDC* FromHandle(HDC dc);

  // Document and page calls; a memory DC is no printer and answers SP_ERROR to each.
  virtual int StartDoc(const DOCINFOW* info);
  virtual int StartPage();
  virtual int EndPage();
  virtual int EndDoc();
  virtual int AbortDoc();
  virtual int SetAbortProc(ABORTPROC proc);

  // While a region is selected, whatever is drawn outside it is put back as it was when the
  // region was selected: the pixels are kept then and restored outside the region when another
  // region or none (null) is selected, or when a printer's page ends. The region is copied.
  // Answers the kind of region (NULLREGION without one), 0 without a bitmap.
  int SelectClipRgn(const CRgn* region);
  // A frame one pixel wide along the inside of the rectangle, in the brush's colour.
  void FrameRect(const RECT* rect, CBrush* brush);
  // A frame one pixel wide along the inside of the rectangle: the top and left in the first
  // colour, the bottom and right in the second.
  void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
  // DFC_SCROLL with DFCS_SCROLLSIZEGRIP: the size grip's diagonal lines in the square; with
  // DFCS_SCROLLDOWN: a raised button with a downward arrow. DFC_BUTTON with DFCS_BUTTONCHECK: a
  // sunken white box, with a tick when DFCS_CHECKED; with DFCS_BUTTONPUSH: a raised button.
  // False for another kind.
  BOOL DrawFrameControl(const RECT* rect, UINT type, UINT state);
  // One line of text in the rectangle: left, centred or right (DT_CENTER, DT_RIGHT), at the top,
  // centred or at the bottom (DT_VCENTER, DT_BOTTOM with DT_SINGLELINE), cut with "..." when it
  // does not fit and DT_END_ELLIPSIS is set, clipped to the rectangle. Answers the text's height.
  int DrawText(LPCTSTR text, int count, const RECT* rect, UINT format);
  // A dotted frame along the inside of the rectangle.
  void DrawFocusRect(const RECT* rect);
  // Copies a width x height block of the other DC's bitmap from (xSrc, ySrc) to (x, y). False
  // without a bitmap on either side. The raster operation is always a copy.
  virtual BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                      DWORD rop);
  // Copies the other DC's srcWidth x srcHeight block at (xSrc, ySrc) into width x height at
  // (x, y), each pixel from the nearest source pixel. False without a bitmap on either side or
  // for an empty block. The raster operation is always a copy.
  virtual BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc,
                          int srcWidth, int srcHeight, DWORD rop);
  // DST_ICON only: the icon's picture at the point and size (0: its own size), over what is
  // there by its alpha. False for another kind, a null icon or without a bitmap.
  virtual BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush* brush = nullptr);

  // One pixel a thin line or a fill mixed into the bitmap: the place of its word in the
  // bitmap's pixel data and the colour it was mixed with.
  struct MixedPixel {
    // Left unset, so that room made at a log's end for a long line costs nothing until the
    // line writes it.
    MixedPixel() {}
    MixedPixel(uint32_t at, uint32_t with) : place(at), color(with) {}
    uint32_t place;
    uint32_t color;
  };
  // While a log is set (null: none), every pixel that thin lines and fills mix into the bitmap
  // in a mix mode other than R2_COPYPEN is added to it. The log is the caller's.
  void SetMixLog(std::vector<MixedPixel>* log) { m_mixLog = log; }
  // Mixes the logged pixels into the selected bitmap once more, in the current mix mode. Under
  // R2_XORPEN that changes the bitmap as drawing again what made the log would, whatever was
  // drawn in between, provided the bitmap is the same. Places past the bitmap are left out.
  // False without a bitmap.
  BOOL MixLogged(const std::vector<MixedPixel>& log);
  // The same with every logged pixel moved right by `dx` and down by `dy` pixels, which under
  // R2_XORPEN is what drawing again the same lines moved by as many pixels would do, provided
  // every moved pixel lies on the bitmap; the caller makes sure of that. Moved places past the
  // bitmap are left out.
  BOOL MixLogged(const std::vector<MixedPixel>& log, int dx, int dy);

 protected:
  // Puts back what was drawn outside the selected clip region and keeps the region; with
  // `again`, the pixels are kept anew for what is drawn next.
  void ApplyClip(bool again);
  // Registers the device context under a new handle (a printer's), and forgets it.
  HDC MakeHandle();
  void ForgetHandle(HDC dc);

 private:
  // Graphics-plus drawing goes straight into the selected bitmap.
  friend class Gdiplus::Graphics;
  void SetColor(COLORREF color) const;
  BOOL DrawCheckFrame(const RECT& rect, UINT state);
  BOOL DrawArrowButtonFrame(const RECT& rect);
  void DrawRaisedFrame(const RECT& rect);

  // A thin line straight into the pixels, from (x1, y1) up to (x2, y2) left out, dashed for a
  // dashed pen with the pattern going on from the line before when it starts where that ended.
  void ThinLine(int x1, int y1, int x2, int y2, COLORREF color, bool dashed);
  // The same into the pixel words of the selected bitmap, handed out by cairo, with the colour
  // as a pixel word.
  void ThinLineInto(unsigned char* data, int stride, int x1, int y1, int x2, int y2, uint32_t pixel,
                    bool dashed);
  // A solid thin line whose ends both lie on the bitmap, drawn as ThinLineInto would without
  // testing its pixels (the dash pattern's place moves on as well); false, drawing nothing,
  // when an end lies off the bitmap.
  bool SolidLineInto(unsigned char* data, int stride, int x1, int y1, int x2, int y2,
                     uint32_t pixel);
  // Draws the path built on the context with the pen, then drops it.
  void StrokePath();
  // Fills the path built on the context in the colour, then drops it.
  void FillPath(COLORREF color);
  // What the mix mode makes of a pixel word under the colour.
  uint32_t Mix(uint32_t pixel, uint32_t color) const;
  // Covers the pixels of the built path (filled or stroked) with the colour through the mix
  // mode: the path is rasterised into a mask first, then the covered pixels are mixed.
  void MixPath(bool stroke, COLORREF color);

  _cairo* m_cr = nullptr;
  CBitmap* m_bitmap = nullptr;
  bool m_created = false;
  CPen m_stockPen;
  CBrush m_stockBrush;
  CFont m_stockFont;
  CPen* m_pen = &m_stockPen;
  CBrush* m_brush = &m_stockBrush;
  CFont* m_font = &m_stockFont;
  COLORREF m_textColor = RGB(0, 0, 0);
  int m_bkMode = OPAQUE;
  POINT m_position{0, 0};
  COLORREF m_bkColor = RGB(255, 255, 255);
  int m_rop2 = R2_COPYPEN;
  // The clip region selected and the pixels as they were when it was selected.
  std::vector<std::vector<POINT>> m_clipPolygons;
  std::vector<uint32_t> m_clipKept;
  bool m_clipped = false;
  // Where the dash pattern stands: the pixels walked since the pattern began.
  int64_t m_dashPhase = 0;
  std::vector<MixedPixel>* m_mixLog = nullptr;
};
