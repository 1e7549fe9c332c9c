/*
 * Keeps the pictures of each module in process-wide tables and makes icon handles, scaled pictures
 * and image lists from copies of them. Modules enter their pictures first; LoadImage then picks
 * one from an icon group and wraps it in a new handle, while LoadIcon keeps one handle for each
 * module and number. One mutex guards the tables, but image lists have no lock of their own. An
 * image list cuts pictures into images that are shared rather than copied, and draws one by way of
 * a temporary icon.
 */
#include "platform/ui/UiResources.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/ui/CDC.h"
#include "platform/win/Module.h"

// An icon handle points at one of these.
struct HICON__ {
  UiImage image;
  // Set only by LoadIcon; it tells DestroyIcon that the tables own the icon.
  bool shared = false;
};

namespace {

// The largest side of a loaded icon and the most pixels of a scaled picture: sizes come from
// mark-up texts, so a mistyped one must not ask for gigabytes.
constexpr int kMaxIconSide = 1024;
// 67,108,864 pixels, which at four bytes each come to 256 MB.
constexpr int64_t kMaxScaledPixels = int64_t{1} << 26;

struct ModuleTable {
  std::map<UINT, UiImage> bitmaps;
  std::map<UINT, std::vector<UiImage>> icons;
};

// Find, Make and Holds work on these without locking, so their callers must hold the lock.
struct Tables {
  std::mutex lock;
  // In the order the modules entered their first resource, for the resource search.
  std::vector<std::pair<HINSTANCE, ModuleTable>> modules;
  // The shared icons of LoadIcon by module and number; they live as long as the process.
  std::map<std::pair<HINSTANCE, UINT>, std::unique_ptr<HICON__>> shared;
};

// Libraries enter their pictures when they load and take them out from their own static
// destructors at exit, in an order none of them controls, so the tables are never destroyed:
// a late removal still finds them alive.
Tables& Get() {
  static Tables* const tables = new Tables();
  return *tables;
}

// The pointer goes stale once a module is added or removed, because the vector moves its entries;
// use it only under the same hold of the lock.
ModuleTable* Find(Tables& t, HINSTANCE module) {
  for (auto& entry : t.modules)
    if (entry.first == module) return &entry.second;
  return nullptr;
}

ModuleTable& Make(Tables& t, HINSTANCE module) {
  if (ModuleTable* found = Find(t, module)) return *found;
  t.modules.emplace_back(module, ModuleTable());
  return t.modules.back().second;
}

bool Holds(const ModuleTable& table, UINT id, bool icon) {
  return icon ? table.icons.count(id) != 0 : table.bitmaps.count(id) != 0;
}

// The picture of the group for cx x cy: the one of that size, else the largest, scaled.
UiImage PickIcon(const std::vector<UiImage>& group, int cx, int cy) {
  // The group must not be empty, which UiAddIconResource sees to. From 16, 32 and 48 pixel
  // squares, a request for 32 x 32 returns that picture as it is, and one for 24 x 24 scales the
  // 48 down. Of two equally large pictures the earlier wins.
  const UiImage* best = &group.front();
  for (const UiImage& image : group) {
    if (image.width == cx && image.height == cy) return image;
    if (image.width * image.height > best->width * best->height) best = &image;
  }
  return UiScaleImage(*best, cx, cy);
}

// The colour a pixel (0xRRGGBB) takes among the three-dimensional colours.
uint32_t Map3dColor(uint32_t rgb) {
  // A COLORREF holds blue in its high byte and red in its low one, the reverse of a pixel, so the
  // two change places: 0x00C08040 becomes 0x4080C0.
  auto rgbOf = [](COLORREF colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
  };
  // Only exact greys are mapped: 0x808080 becomes 0xA0A0A0, while 0x818181 stays.
  switch (rgb) {
    case 0x808080u:
      return rgbOf(UI_COLOR_3DSHADOW);
    case 0xC0C0C0u:
      return rgbOf(UI_COLOR_3DFACE);
    case 0xDFDFDFu:
      return rgbOf(UI_COLOR_3DLIGHT);
    default:
      return rgb;
  }
}

}  // namespace

UiImage UiMap3dColors(const UiImage& image) {
  UiImage mapped = image;
  for (uint32_t& pixel : mapped.pixels)
    pixel = (pixel & 0xFF000000u) | Map3dColor(pixel & 0xFFFFFFu);
  return mapped;
}

BOOL UiAddBitmapResource(HINSTANCE module, UINT id, const UiImage& image) {
  if (!image.IsValid()) return FALSE;
  Tables& t = Get();
  std::lock_guard<std::mutex> lock(t.lock);
  Make(t, module).bitmaps[id] = image;
  return TRUE;
}

BOOL UiAddIconResource(HINSTANCE module, UINT id, const std::vector<UiImage>& images) {
  if (images.empty()) return FALSE;
  // All pictures are checked before the table is touched, so one bad picture leaves an earlier
  // group of this number in place.
  for (const UiImage& image : images)
    if (!image.IsValid()) return FALSE;
  Tables& t = Get();
  std::lock_guard<std::mutex> lock(t.lock);
  Make(t, module).icons[id] = images;
  return TRUE;
}

void UiRemoveModuleResources(HINSTANCE module) {
  Tables& t = Get();
  std::lock_guard<std::mutex> lock(t.lock);
  // The other modules keep their order, on which the resource search depends. Shared icons are not
  // removed, so handles from LoadIcon stay good.
  t.modules.erase(std::remove_if(t.modules.begin(), t.modules.end(),
                                 [&](const auto& entry) { return entry.first == module; }),
                  t.modules.end());
}

bool UiFindBitmapResource(HINSTANCE module, UINT id, UiImage* image) {
  Tables& t = Get();
  std::lock_guard<std::mutex> lock(t.lock);
  const ModuleTable* table = Find(t, module);
  if (table == nullptr || image == nullptr) return false;
  auto it = table->bitmaps.find(id);
  if (it == table->bitmaps.end()) return false;
  *image = it->second;
  return true;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type) {
  HINSTANCE current = AfxGetResourceHandle();
  if (name == nullptr || !IS_INTRESOURCE(name)) return current;
  // The resource types are small numbers cast to pointers, so comparing the pointers compares the
  // numbers, not text.
  const bool icon = type == RT_GROUP_ICON;
  if (!icon && type != RT_BITMAP) return current;
  const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  Tables& t = Get();
  std::lock_guard<std::mutex> lock(t.lock);
  if (const ModuleTable* own = Find(t, current); own != nullptr && Holds(*own, id, icon))
    return current;
  for (const auto& entry : t.modules)
    if (Holds(entry.second, id, icon)) return entry.first;
  return current;
}

HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int cx, int cy, UINT) {
  if (type != IMAGE_ICON || name == nullptr || !IS_INTRESOURCE(name) || cx < 0 || cy < 0 ||
      cx > kMaxIconSide || cy > kMaxIconSide)
    return nullptr;
  const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  Tables& t = Get();
  std::lock_guard<std::mutex> lock(t.lock);
  const ModuleTable* table = Find(t, module);
  if (table == nullptr) return nullptr;
  auto it = table->icons.find(id);
  if (it == table->icons.end()) return nullptr;
  auto icon = std::make_unique<HICON__>();
  // Each side takes its default by itself: 16 x 0 asks for 16 x 32.
  icon->image = PickIcon(it->second, cx != 0 ? cx : UI_DEFAULT_ICON_SIZE,
                         cy != 0 ? cy : UI_DEFAULT_ICON_SIZE);
  // The caller owns the icon from here on.
  return icon.release();
}

HICON LoadIcon(HINSTANCE module, LPCTSTR name) {
  if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
  const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  {
    // The lock is released before LoadImage, which takes the same non-recursive mutex. Another
    // thread can therefore make the same icon in between, which is why the slot is looked at again
    // below.
    Tables& t = Get();
    std::lock_guard<std::mutex> lock(t.lock);
    auto it = t.shared.find({module, id});
    if (it != t.shared.end()) return it->second.get();
  }
  HICON made = static_cast<HICON>(LoadImage(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
  if (made == nullptr) return nullptr;
  // Marked before the handle is handed out, so that no caller's DestroyIcon can delete it.
  made->shared = true;
  Tables& t = Get();
  std::lock_guard<std::mutex> lock(t.lock);
  auto& slot = t.shared[{module, id}];
  if (slot == nullptr)
    slot.reset(made);
  else
    delete made;  // another thread was first
  return slot.get();
}

BOOL DestroyIcon(HICON icon) {
  if (icon == nullptr) return FALSE;
  // Deleting a shared icon would leave the tables and other holders with a dangling handle; the
  // call still reports success.
  if (!icon->shared) delete icon;
  return TRUE;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  if (icon == nullptr || info == nullptr) return FALSE;
  *info = ICONINFO{TRUE, static_cast<DWORD>(icon->image.width / 2),
                   static_cast<DWORD>(icon->image.height / 2), nullptr, nullptr};
  return TRUE;
}

// Points into the icon, so it is good only until the icon is destroyed.
const UiImage* UiIconImage(HICON icon) { return icon != nullptr ? &icon->image : nullptr; }

HICON UiCreateIcon(const UiImage& image) {
  if (!image.IsValid()) return nullptr;
  auto icon = std::make_unique<HICON__>();
  icon->image = image;
  return icon.release();
}

UiImage UiScaleImage(const UiImage& image, int width, int height) {
  UiImage scaled;
  // A refused request gives a picture without pixels, which callers recognise by IsValid. The
  // product is taken in 64 bits so that large sides cannot overflow before the check.
  if (!image.IsValid() || width <= 0 || height <= 0 ||
      static_cast<int64_t>(width) * height > kMaxScaledPixels)
    return scaled;
  if (width == image.width && height == image.height) return image;
  scaled.width = width;
  scaled.height = height;
  scaled.pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Rounding down keeps the source row below image.height. Columns work alike: 4 pixels scaled
    // to 2 take columns 0 and 2, and 2 scaled to 4 take 0, 0, 1, 1.
    const int sy = static_cast<int>(static_cast<int64_t>(y) * image.height / height);
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * image.width / width);
      scaled.pixels[static_cast<size_t>(y) * width + x] = image.At(sx, sy);
    }
  }
  return scaled;
}

// The last two parameters are ignored, as the list grows by itself. A list must be deleted before
// it can be made anew with another size.
BOOL CImageList::Create(int cx, int cy, UINT flags, int, int) {
  if (m_created || cx <= 0 || cy <= 0) return FALSE;
  m_created = true;
  m_flags = flags;
  m_cx = cx;
  m_cy = cy;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_created) return FALSE;
  m_created = false;
  m_images.clear();
  // Cuts hold indexes into m_images and depend on the list's size and flags, so they must go
  // together with the images.
  m_cuts.clear();
  m_nextCut = 0;
  return TRUE;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
  if (!m_created || bitmap == nullptr) return -1;
  return Add(bitmap->ToImage(), mask);
}

const CImageList::Cut* CImageList::FindCut(const UiImage& picture, uint32_t maskPixel) const {
  // The sizes are compared as well as the pixels, since 2 x 8 and 4 x 4 pictures hold equally
  // many. The full pixel comparison comes last because it costs the most.
  for (const Cut& cut : m_cuts)
    if (cut.maskPixel == maskPixel && cut.picture.width == picture.width &&
        cut.picture.height == picture.height && cut.picture.pixels == picture.pixels)
      return &cut;
  return nullptr;
}

void CImageList::RememberCut(const UiImage& picture, uint32_t maskPixel, size_t first) {
  // A few small pictures are remembered, the oldest giving way: a bar takes its many buttons'
  // pictures from a handful of strips and bitmaps.
  constexpr size_t kRememberedCuts = 16;
  constexpr size_t kMaxRememberedPixels = 64 * 1024;
  // A 256 x 256 picture is just small enough to be remembered; a larger one is cut afresh each
  // time.
  if (picture.pixels.size() > kMaxRememberedPixels) return;
  // The count is what was appended since first, so this must run after the images are in the list.
  Cut cut{picture, maskPixel, first, m_images.size() - first};
  if (m_cuts.size() < kRememberedCuts) {
    m_cuts.push_back(std::move(cut));
    return;
  }
  // The slots were filled from 0 to 15, so the next one always holds the oldest cut: the 17th
  // picture replaces slot 0, the 18th slot 1.
  m_cuts[m_nextCut] = std::move(cut);
  m_nextCut = (m_nextCut + 1) % kRememberedCuts;
}

int CImageList::Add(const UiImage& picture, COLORREF mask) {
  if (!m_created) return -1;
  if (!picture.IsValid() || picture.height < m_cy || picture.width < m_cx) return -1;
  // The mask is built as an opaque 0xAARRGGBB pixel, to match the picture's pixels once their
  // alpha is set to 255 below.
  const uint32_t maskPixel = 0xFF000000u | (static_cast<uint32_t>(GetRValue(mask)) << 16) |
                             (static_cast<uint32_t>(GetGValue(mask)) << 8) | GetBValue(mask);
  const int first = GetImageCount();
  if (const Cut* cut = FindCut(picture, maskPixel)) {
    // The images never change: the new indexes share the ones this picture gave before.
    for (size_t i = 0; i < cut->count; ++i) m_images.push_back(m_images[cut->first + i]);
    return first;
  }
  const bool masked = (m_flags & ILC_MASK) != 0;
  // Columns that do not fill a whole image are dropped, as are rows below the list's height: a
  // strip 50 wide in a list of 16 gives images from columns 0, 16 and 32, and the last two columns
  // are lost.
  for (int left = 0; left + m_cx <= picture.width; left += m_cx) {
    auto image = std::make_shared<UiImage>();
    image->width = m_cx;
    image->height = m_cy;
    image->pixels.resize(static_cast<size_t>(m_cx) * m_cy);
    for (int y = 0; y < m_cy; ++y) {
      const uint32_t* from = picture.pixels.data() + static_cast<size_t>(y) * picture.width + left;
      uint32_t* to = image->pixels.data() + static_cast<size_t>(y) * m_cx;
      for (int x = 0; x < m_cx; ++x) {
        // The picture's own alpha is discarded here. Pixels come out opaque, except that in a list
        // made with ILC_MASK those of the mask colour become fully transparent.
        const uint32_t pixel = from[x] | 0xFF000000u;
        to[x] = masked && pixel == maskPixel ? 0u : pixel;
      }
    }
    m_images.push_back(std::move(image));
  }
  RememberCut(picture, maskPixel, static_cast<size_t>(first));
  return first;
}

int CImageList::Add(HICON icon) {
  if (!m_created || icon == nullptr || !icon->image.IsValid()) return -1;
  // The icon's alpha is kept and no mask applies. Icons are not remembered as cuts, so adding one
  // twice stores two images.
  auto image = std::make_shared<UiImage>(UiScaleImage(icon->image, m_cx, m_cy));
  if (!image->IsValid()) return -1;
  m_images.push_back(std::move(image));
  return GetImageCount() - 1;
}

BOOL CImageList::GetImageInfo(int index, IMAGEINFO* info) const {
  if (index < 0 || index >= GetImageCount() || info == nullptr) return FALSE;
  *info = IMAGEINFO{nullptr, nullptr, 0, 0, RECT{0, 0, m_cx, m_cy}};
  return TRUE;
}

HICON CImageList::ExtractIcon(int index) const {
  if (index < 0 || index >= GetImageCount()) return nullptr;
  // The icon gets a copy of the pixels, so it outlives the list and must be destroyed by the
  // caller.
  return UiCreateIcon(*m_images[static_cast<size_t>(index)]);
}

std::shared_ptr<const UiImage> CImageList::UiSharedImage(int index) const {
  if (index < 0 || index >= GetImageCount()) return nullptr;
  // The holder shares ownership, so the image stays alive after DeleteImageList.
  return m_images[static_cast<size_t>(index)];
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT /*style*/) const {
  if (dc == nullptr) return FALSE;
  // Each draw copies the image into an icon, which is destroyed again whether or not the drawing
  // succeeds; an index out of range ends here with null.
  HICON icon = ExtractIcon(index);
  if (icon == nullptr) return FALSE;
  const BOOL drawn = dc->DrawState(CPoint(point), CSize(m_cx, m_cy), icon, DST_ICON);
  DestroyIcon(icon);
  return drawn;
}
