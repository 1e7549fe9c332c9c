#pragma once
// Graphics-plus drawing on a device context: pictures scaled into rectangles (optionally through
// a colour matrix), rectangle frames with solid or picture-textured pens, and text in a face
// found through fontconfig, all under a world transform of translations and rotations. The
// graphics draws straight into the cairo image of the bitmap selected into the DC, with its own
// transform, so the DC's state is left alone. Coordinates are pixels, y down; a positive angle
// turns clockwise on the screen.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CDC.h"
#include "platform/ui/Gdiplus.h"

struct _cairo;

namespace Gdiplus {

using REAL = float;
using GraphicsState = UINT;

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3 };

// 1 (high speed) and 3 (none) draw aliased; 2 (high quality) and 4 (anti-alias) smooth edges.
enum SmoothingMode {
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
};

enum FontStyle { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2 };
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringFormatFlags { StringFormatFlagsNoWrap = 0x1000, StringFormatFlagsNoClip = 0x4000 };
enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0 };
enum ColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };
// How a new clip meets the one already set; only these two are offered.
enum CombineMode { CombineModeReplace = 0, CombineModeIntersect = 1 };

struct PointF {
  PointF() = default;
  PointF(REAL px, REAL py) : X(px), Y(py) {}
  REAL X = 0;
  REAL Y = 0;
};

struct RectF {
  RectF() = default;
  RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;
};

struct Rect {
  Rect() = default;
  Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
  INT X = 0;
  INT Y = 0;
  INT Width = 0;
  INT Height = 0;
};

// Colours as row vectors (red, green, blue, alpha, 1), each 0 to 1, times this 5 x 5 matrix.
struct ColorMatrix {
  REAL m[5][5];
};

class ImageAttributes {
 public:
  Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                        ColorAdjustType type = ColorAdjustTypeDefault);
  Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
  const ColorMatrix* GetColorMatrix() const { return m_hasMatrix ? &m_matrix : nullptr; }

 private:
  ColorMatrix m_matrix{};
  bool m_hasMatrix = false;
};

class Brush {
 public:
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;
  virtual ~Brush() = default;
  Status GetLastStatus();

 protected:
  Brush() = default;
  Status m_lastStatus = Ok;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color) : m_color(color) {}
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  const Color& ColorValue() const { return m_color; }

 private:
  Color m_color;
};

// A brush that tiles a copy of a picture from the origin of the world.
class TextureBrush : public Brush {
 public:
  explicit TextureBrush(Image* image);
  // The copy; null when the brush was made without a usable picture.
  Image* GetImage() const { return m_image.get(); }

 private:
  std::unique_ptr<Image> m_image;
};

class Pen {
 public:
  Pen(const Color& color, REAL width = 1.0f);
  // Paints with a copy of what the brush paints.
  Pen(const Brush* brush, REAL width = 1.0f);
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;
  REAL GetWidth() const { return m_width; }
  Status GetLastStatus();

 private:
  friend class Graphics;
  Color m_color;
  std::unique_ptr<Image> m_texture;
  REAL m_width;
  Status m_lastStatus = Ok;
};

class FontFamily {
 public:
  explicit FontFamily(const WCHAR* name);
  Status GetFamilyName(WCHAR name[32]) const;
  const std::wstring& Name() const { return m_name; }

 private:
  std::wstring m_name;
};

// A face by family name: whatever face fontconfig offers for that name is drawn.
class Font {
 public:
  Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Status GetFamily(FontFamily* family) const;
  REAL GetSize() const { return m_size; }
  INT GetStyle() const { return m_style; }
  Unit GetUnit() const { return m_unit; }
  Status GetLastStatus();
  // The family name in UTF-8, as fontconfig is asked for it.
  const std::string& FamilyUtf8() const { return m_familyUtf8; }
  // The size in pixels (a point is 1/72 inch at 96 pixels an inch).
  REAL PixelSize() const;

 private:
  std::wstring m_family;
  std::string m_familyUtf8;
  REAL m_size;
  INT m_style;
  Unit m_unit;
  Status m_lastStatus = Ok;
};

class StringFormat {
 public:
  explicit StringFormat(INT flags = 0) : m_flags(flags) {}
  Status SetAlignment(StringAlignment align);
  StringAlignment GetAlignment() const { return m_align; }
  Status SetLineAlignment(StringAlignment align);
  StringAlignment GetLineAlignment() const { return m_lineAlign; }
  Status SetFormatFlags(INT flags);
  INT GetFormatFlags() const { return m_flags; }

 private:
  INT m_flags;
  StringAlignment m_align = StringAlignmentNear;
  StringAlignment m_lineAlign = StringAlignmentNear;
};

// Closed figures for clipping; only polygons are offered.
class GraphicsPath {
 public:
  // A closed polygon of `count` corners; fewer than three answer InvalidParameter.
  Status AddPolygon(const PointF* points, INT count);
  const std::vector<std::vector<PointF>>& Figures() const { return m_figures; }

 private:
  std::vector<std::vector<PointF>> m_figures;
};

class Graphics {
 public:
  // Draws into the bitmap selected into the DC; without one every drawing call answers
  // WrongState.
  explicit Graphics(CDC* dc);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  ~Graphics();
  static Graphics* FromCDC(CDC* dc) { return new Graphics(dc); }

  Status GetLastStatus();

  // The transform, smoothing, page unit and clip, to come back to with Restore; states saved
  // after it are dropped.
  GraphicsState Save();
  Status Restore(GraphicsState state);

  Status SetSmoothingMode(SmoothingMode mode);
  SmoothingMode GetSmoothingMode() const { return m_smoothing; }
  // Only pixels are drawn in: any other unit is refused.
  Status SetPageUnit(Unit unit);
  Unit GetPageUnit() const { return m_pageUnit; }

  // Each is applied before the transform already set (the graphics interface's default order).
  Status TranslateTransform(REAL dx, REAL dy);
  Status RotateTransform(REAL angle);
  Status ScaleTransform(REAL sx, REAL sy);
  Status ResetTransform();

  // Drawing is held to the inside of the path's figures (even-odd between overlapping ones),
  // taken through the transform as it is now; later transforms do not move the clip. With
  // CombineModeIntersect only what lies inside both the old clip and the path stays.
  Status SetClip(const GraphicsPath* path, CombineMode mode = CombineModeReplace);
  Status SetClip(const RectF& rect, CombineMode mode = CombineModeReplace);
  // Drawing reaches the whole bitmap again.
  Status ResetClip();

  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  Status DrawRectangle(const Pen* pen, const RectF& rect);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);

  // The whole picture into the rectangle.
  Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
  Status DrawImage(Image* image, const RectF& rect);
  Status DrawImage(Image* image, const Rect& rect);
  // The source rectangle of the picture (pixels only) into the destination, through the
  // attributes' colour matrix when they have one.
  Status DrawImage(Image* image, const RectF& dest, REAL srcx, REAL srcy, REAL srcwidth,
                   REAL srcheight, Unit srcUnit, const ImageAttributes* attributes = nullptr);
  Status DrawImage(Image* image, const Rect& dest, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                   Unit srcUnit, const ImageAttributes* attributes = nullptr);
  // The whole picture onto a parallelogram: three points, where the picture's upper-left,
  // upper-right and lower-left corners go (the fourth follows). Turned, sheared and mirrored
  // placements are all of this form. Any other count is NotImplemented; a parallelogram
  // without area paints nothing.
  Status DrawImage(Image* image, const PointF* destPoints, INT count);

  // One line of text, a length of -1 meaning up to the terminating 0. The origin is the top of
  // the line; the format's alignment puts the origin at the text's start, centre or end.
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const StringFormat* format, const Brush* brush);
  Status DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                    const Brush* brush);

 private:
  struct SavedState;
  Status Fail(Status status) { return m_lastStatus = status; }
  // Sets the brush (or the pen's paint) as the cairo source; false for a brush it cannot use.
  bool UseBrush(const Brush* brush);
  void ApplySmoothing();
  // Sets cairo's clip to the kept figures (device pixels).
  void ApplyClip();

  _cairo* m_cr = nullptr;
  CBitmap* m_bitmap = nullptr;
  SmoothingMode m_smoothing = SmoothingModeDefault;
  Unit m_pageUnit = UnitDisplay;
  std::vector<SavedState> m_saved;
  // The clip as polygons in device pixels, each of which drawing must be inside; empty: none.
  std::vector<std::vector<std::vector<PointF>>> m_clip;
  GraphicsState m_nextState = 1;
  Status m_lastStatus = Ok;
};

}  // namespace Gdiplus
