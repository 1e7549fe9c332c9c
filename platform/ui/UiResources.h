#pragma once
// Resources of modules, headless: every module has a table of pictures by number, bitmaps and
// icon groups (one or more sizes of one icon), that the module enters when it loads, standing in
// for the resource section of its file. Icons are handed out as handles over a picture of the
// size they were loaded at, with the hot spot in the middle.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/GdiTypes.h"
#include "platform/win/WinGdi.h"

// A picture: width x height pixels, rows from the top, each 0xAARRGGBB with straight alpha.
struct UiImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  bool IsValid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height;
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Resource names and types by number.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPTSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// LoadImage's kinds and flags.
constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
// The three-dimensional colours of the virtual screen. A bitmap loaded with mapped colours (as
// LR_LOADMAP3DCOLORS does) takes them for its dark grey (128), grey (192) and light grey (223)
// pixels.
constexpr COLORREF UI_COLOR_3DSHADOW = RGB(160, 160, 160);
constexpr COLORREF UI_COLOR_3DFACE = RGB(240, 240, 240);
constexpr COLORREF UI_COLOR_3DLIGHT = RGB(227, 227, 227);
// The picture with those greys mapped; alpha and every other pixel stay.
UiImage UiMap3dColors(const UiImage& image);
// The size of an icon loaded without one (the system's default icon size).
constexpr int UI_DEFAULT_ICON_SIZE = 32;

// Enters a bitmap or an icon group into the module's table, replacing one of the same number;
// FALSE for a picture without pixels (an icon group needs at least one).
BOOL UiAddBitmapResource(HINSTANCE module, UINT id, const UiImage& image);
BOOL UiAddIconResource(HINSTANCE module, UINT id, const std::vector<UiImage>& images);
// Forgets the module's table (a module that unloads, or a test).
void UiRemoveModuleResources(HINSTANCE module);
// A copy of the bitmap of the module's table; false when it has none.
bool UiFindBitmapResource(HINSTANCE module, UINT id, UiImage* image);

// The resource search of the class library: the current resource handle when it holds the
// resource, else the first module that entered one of that type and number, else the resource
// handle. Only numbered names of the two types above are known.
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);

// A new icon made from the module's icon group at cx x cy (0: the default icon size): the
// group's picture of that size, else its largest scaled to it. Null when the module has no such
// group or another kind is asked for. Destroyed with DestroyIcon.
HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT flags);
// The module's icon at the default size, shared: the same handle every time, never destroyed.
HICON LoadIcon(HINSTANCE module, LPCTSTR name);
// Destroys an icon from LoadImage or an image list; a shared icon stays. FALSE for null.
BOOL DestroyIcon(HICON icon);

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;  // the stand-in hands out no bitmaps: null
  HBITMAP hbmColor;
};
// The icon's hot spot (the middle of its picture); FALSE for null.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// The picture of an icon handle; null for null.
const UiImage* UiIconImage(HICON icon);
// A new icon over the picture, the way an image list gives one out.
HICON UiCreateIcon(const UiImage& image);
// The picture at another size, each pixel taken from the nearest source pixel.
UiImage UiScaleImage(const UiImage& image, int width, int height);

// Image list flags and the record of one image.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR32 = 0x0020;
// How CImageList::Draw draws: always with the image's transparency.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
struct IMAGEINFO {
  HBITMAP hbmImage;
  HBITMAP hbmMask;
  int Unused1;
  int Unused2;
  RECT rcImage;
};

class CBitmap;
class CDC;

// Images of one size, kept in the list. A bitmap added with a mask colour has its pixels of that
// colour made transparent. The images never change once added: a picture added again with the
// same mask shares the images it gave before, so that a bar's many buttons of a few pictures
// keep those few.
class CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // FALSE for a size that is not positive or a list made already.
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  bool IsCreated() const { return m_created; }
  // Cuts the bitmap into images of the list's width, left to right; the index of the first, or
  // -1 when the list is not made or the bitmap is empty or lower than the list's images.
  int Add(CBitmap* bitmap, COLORREF mask);
  // The same for a picture.
  int Add(const UiImage& picture, COLORREF mask);
  // Appends the icon's picture, scaled to the list's size, its transparency kept; the new
  // image's index, or -1 when the list is not made or there is no icon.
  int Add(HICON icon);
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  // The image's rectangle in the list (its size); FALSE for an index out of range.
  BOOL GetImageInfo(int index, IMAGEINFO* info) const;
  // A new icon of the image (DestroyIcon); null for an index out of range.
  HICON ExtractIcon(int index) const;
  // The image itself, shared, for a holder that keeps it as it is; null for an index out of
  // range.
  std::shared_ptr<const UiImage> UiSharedImage(int index) const;
  // Draws the image with its transparency at the point; FALSE for an index out of range.
  BOOL Draw(CDC* dc, int index, POINT point, UINT style) const;

 private:
  // A picture cut before, by its pixels and mask, and the images it gave.
  struct Cut {
    UiImage picture;
    uint32_t maskPixel = 0;
    size_t first = 0;
    size_t count = 0;
  };
  const Cut* FindCut(const UiImage& picture, uint32_t maskPixel) const;
  void RememberCut(const UiImage& picture, uint32_t maskPixel, size_t first);

  bool m_created = false;
  UINT m_flags = 0;
  int m_cx = 0;
  int m_cy = 0;
  std::vector<std::shared_ptr<const UiImage>> m_images;
  std::vector<Cut> m_cuts;
  size_t m_nextCut = 0;
};
