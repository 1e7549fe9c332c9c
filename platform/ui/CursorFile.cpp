/*
 * Makes cursors from files, mask planes, pictures and module resources, and answers for their
 * size, hot spot and pixels. Each route ends in Register, which numbers the cursor and enters it
 * in the live set; the handle is the record's address, looked up in that set before the record is
 * read. Resources are kept apart as patterns, and each load registers a copy. One lock guards the
 * set, the serials and the resources; files are read and images decoded before it is taken.
 */
#include "platform/ui/CursorFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/ui/UiCursorPixels.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/WinPath.h"

namespace {

struct FileCursor {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  // Zero in a resource pattern; Register gives each live cursor a new number, so a cursor made at
  // a freed one's address can still be told from it.
  uint64_t serial = 0;
  std::vector<uint32_t> argb;  // premultiplied; empty for a cursor without pixels
};

struct Cursors {
  std::mutex lock;
  // The set owns its cursors: Register puts them in, DestroyCursor takes them out and deletes
  // them.
  std::set<FileCursor*> live;
  uint64_t lastSerial = 0;
  // The modules' cursor resources by module and number.
  std::map<std::pair<HINSTANCE, UINT>, FileCursor> resources;
};

// Never destroyed: a cursor may be destroyed by a static object as the process ends.
Cursors& Live() {
  static Cursors* cursors = new Cursors;
  return *cursors;
}

HCURSOR Register(std::unique_ptr<FileCursor> cursor) {
  // A failed parse arrives here as null and becomes a null handle, so the callers need no check of
  // their own.
  if (cursor == nullptr) return nullptr;
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  cursor->serial = ++cursors.lastSerial;
  // Inserted before the release, so that the unique_ptr still frees the record should the insert
  // throw.
  cursors.live.insert(cursor.get());
  return cursor.release();
}

// Low byte first, read bytewise so that the data needs no alignment: 20 01 (hexadecimal) gives
// 0x0120, 288.
uint16_t Word(const unsigned char* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t Dword(const unsigned char* bytes) {
  return static_cast<uint32_t>(Word(bytes)) | (static_cast<uint32_t>(Word(bytes + 2)) << 16);
}

bool HotSpotInside(int width, int height, int hotX, int hotY) {
  return hotX >= 0 && hotY >= 0 && hotX < width && hotY < height;
}

// The header (reserved 0, the type, a count) and the first of the 16-byte directory entries:
// width, height (0 meaning 256), colours, reserved, hot spot x and y, image size and offset.
// An icon directory (type 1) is taken only as an animated cursor's frame; its entry has no hot
// spot, so the frame points with its top left.
std::unique_ptr<FileCursor> ParseDirectory(const unsigned char* bytes, size_t length,
                                           bool iconToo) {
  constexpr size_t kHeader = 6;
  constexpr size_t kEntry = 16;
  if (length < kHeader + kEntry) return nullptr;
  const uint16_t type = Word(bytes + 2);
  if (Word(bytes) != 0 || (type != 2 && !(iconToo && type == 1)) || Word(bytes + 4) == 0)
    return nullptr;
  const unsigned char* entry = bytes + kHeader;
  const uint32_t size = Dword(entry + 8);
  const uint32_t offset = Dword(entry + 12);
  // The offset is checked before it is subtracted, so the difference cannot wrap. With 100 bytes
  // and an offset of 90, a size of up to 10 passes.
  if (size == 0 || offset < kHeader + kEntry || offset > length || size > length - offset)
    return nullptr;
  auto cursor = std::make_unique<FileCursor>();
  cursor->width = entry[0] != 0 ? entry[0] : 256;
  cursor->height = entry[1] != 0 ? entry[1] : 256;
  if (type == 2) {
    cursor->hotX = Word(entry + 4);
    cursor->hotY = Word(entry + 6);
  }
  UiCursorPixels pixels;
  // An image that cannot be decoded does not fail the cursor: it keeps the directory's size and
  // hot spot with no pixels, so UiFileCursorInfo answers for it and UiGetCursorImage does not.
  if (UiDecodeCursorImage(bytes + offset, size, &pixels)) {
    // The image's own size is the one shown.
    cursor->width = pixels.width;
    cursor->height = pixels.height;
    cursor->argb = std::move(pixels.argb);
  }
  return cursor;
}

// A RIFF "ACON" file: chunks of a four-letter name, a length and the data (padded to an even
// length). Its frames are the "icon" chunks of the "fram" list; a "seq " chunk, when there is
// one, names the frame shown first.
std::unique_ptr<FileCursor> ParseAnimated(const unsigned char* bytes, size_t length) {
  if (length < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "ACON", 4) != 0)
    return nullptr;
  // The length field does not count the first 8 bytes: a field of 100 ends the data at 108, or at
  // the real end of a shorter file.
  const size_t end = std::min<size_t>(length, size_t{8} + Dword(bytes + 4));
  std::vector<std::pair<size_t, size_t>> frames;
  size_t first = 0;
  for (size_t at = 12; at + 8 <= end;) {
    const size_t data = at + 8;
    const uint32_t chunk = Dword(bytes + at + 4);
    // The loop's condition keeps data within end, so the subtraction cannot wrap. A chunk that
    // overruns ends the walk, and the frames found before it still count.
    if (chunk > end - data) break;
    if (std::memcmp(bytes + at, "LIST", 4) == 0 && chunk >= 4 &&
        std::memcmp(bytes + data, "fram", 4) == 0) {
      const size_t listEnd = data + chunk;
      // Starts past the list's own four-letter type. An overrunning frame ends only this inner
      // walk; the outer one goes on after the list.
      for (size_t sub = data + 4; sub + 8 <= listEnd;) {
        const uint32_t frame = Dword(bytes + sub + 4);
        if (frame > listEnd - (sub + 8)) break;
        if (std::memcmp(bytes + sub, "icon", 4) == 0) frames.emplace_back(sub + 8, frame);
        // The padding byte is not in the length: a frame of 5 bytes takes 8 + 5 + 1 = 14.
        sub += 8 + static_cast<size_t>(frame) + (frame & 1);
      }
    } else if (std::memcmp(bytes + at, "seq ", 4) == 0 && chunk >= 4) {
      // Only the first step of the sequence is read: 2, 0, 1 gives 2, the third frame. The frame
      // is picked after the walk, so this chunk may stand before or after the list.
      first = Dword(bytes + data);
    }
    at = data + chunk + (chunk & 1);
  }
  if (frames.empty()) return nullptr;
  // A number beyond the frames falls back to the first frame.
  const auto& [at, size] = frames[first < frames.size() ? first : 0];
  return ParseDirectory(bytes + at, size, true);
}

HCURSOR LoadNative(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  if (bytes.empty()) return nullptr;
  // The content decides the format, not the file's extension.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
    return Register(ParseAnimated(bytes.data(), bytes.size()));
  return Register(ParseDirectory(bytes.data(), bytes.size(), false));
}

HCURSOR FromPixels(UiCursorPixels pixels, int hotX, int hotY) {
  // The one check for both mask and picture cursors. Hot spots count from 0, so a width of 32
  // allows x from 0 to 31.
  if (!pixels.IsValid() || !HotSpotInside(pixels.width, pixels.height, hotX, hotY)) return nullptr;
  auto cursor = std::make_unique<FileCursor>();
  cursor->width = pixels.width;
  cursor->height = pixels.height;
  cursor->hotX = hotX;
  cursor->hotY = hotY;
  cursor->argb = std::move(pixels.argb);
  return Register(std::move(cursor));
}

// The live cursor behind a handle; null for any other. The caller holds the lock.
FileCursor* Find(Cursors& cursors, HCURSOR cursor) {
  // The handle is only compared as an address here; it is not dereferenced unless the set holds
  // it.
  auto* fileCursor = static_cast<FileCursor*>(cursor);
  return cursor != nullptr && cursors.live.count(fileCursor) != 0 ? fileCursor : nullptr;
}

}  // namespace

HCURSOR LoadCursorFromFileW(LPCWSTR path) {
  if (path == nullptr) return nullptr;
  return LoadNative(WinNativePath(path));
}

HCURSOR LoadCursorFromFileA(LPCSTR path) {
  if (path == nullptr) return nullptr;
  return LoadNative(WinNativePath(path));
}

HCURSOR CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane) {
  return FromPixels(UiCursorPixelsFromMasks(width, height, andPlane, xorPlane), hotX, hotY);
}

HCURSOR UiCreateColorCursor(const UiImage& colour, const UiImage* mask, int hotX, int hotY) {
  return FromPixels(UiCursorPixelsFromPicture(colour, mask), hotX, hotY);
}

BOOL UiAddCursorResource(HINSTANCE module, UINT id, int width, int height, int hotX, int hotY) {
  if (width <= 0 || height <= 0 || !HotSpotInside(width, height, hotX, hotY)) return FALSE;
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  // Replaces an earlier resource of the same module and number; cursors already loaded from it
  // keep their own copies. This form has a size and hot spot but no pixels.
  cursors.resources[{module, id}] = FileCursor{width, height, hotX, hotY, 0, {}};
  return TRUE;
}

BOOL UiAddCursorResource(HINSTANCE module, UINT id, const UiImage& picture, int hotX, int hotY) {
  UiCursorPixels pixels = UiCursorPixelsFromPicture(picture, nullptr);
  if (!pixels.IsValid() || !HotSpotInside(pixels.width, pixels.height, hotX, hotY)) return FALSE;
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  cursors.resources[{module, id}] =
      FileCursor{pixels.width, pixels.height, hotX, hotY, 0, std::move(pixels.argb)};
  return TRUE;
}

// Drops the patterns only: cursors loaded from them stay live until DestroyCursor.
void UiRemoveCursorResources(HINSTANCE module) {
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  for (auto it = cursors.resources.begin(); it != cursors.resources.end();)
    it = it->first.first == module ? cursors.resources.erase(it) : std::next(it);
}

HCURSOR UiLoadCursorResource(HINSTANCE module, UINT id) {
  // Declared outside the block so that the lock is released before Register takes it again;
  // std::mutex is not recursive, and holding it there would deadlock.
  std::unique_ptr<FileCursor> cursor;
  {
    Cursors& cursors = Live();
    std::lock_guard<std::mutex> guard(cursors.lock);
    auto it = cursors.resources.find({module, id});
    if (it == cursors.resources.end()) return nullptr;
    cursor = std::make_unique<FileCursor>(it->second);
  }
  return Register(std::move(cursor));
}

BOOL DestroyCursor(HCURSOR cursor) {
  if (cursor == nullptr) return FALSE;
  // Standard cursors are not in the live set; destroying one succeeds and frees nothing.
  if (UiStandardCursorId(cursor) != 0) return TRUE;
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  FileCursor* fileCursor = Find(cursors, cursor);
  // Without this check, destroying a handle twice would delete its record twice.
  if (fileCursor == nullptr) return FALSE;
  cursors.live.erase(fileCursor);
  delete fileCursor;
  return TRUE;
}

bool UiFileCursorInfo(HCURSOR cursor, int* width, int* height, int* hotX, int* hotY) {
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  const FileCursor* fileCursor = Find(cursors, cursor);
  if (fileCursor == nullptr) return false;
  if (width != nullptr) *width = fileCursor->width;
  if (height != nullptr) *height = fileCursor->height;
  if (hotX != nullptr) *hotX = fileCursor->hotX;
  if (hotY != nullptr) *hotY = fileCursor->hotY;
  return true;
}

// Copies the pixels under the lock, so the image outlives the cursor. A null image only asks
// whether there are pixels.
bool UiGetCursorImage(HCURSOR cursor, UiCursorImage* image) {
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  const FileCursor* fileCursor = Find(cursors, cursor);
  if (fileCursor == nullptr || fileCursor->argb.empty()) return false;
  if (image != nullptr)
    *image = UiCursorImage{fileCursor->width, fileCursor->height, fileCursor->hotX,
                           fileCursor->hotY,  fileCursor->serial, fileCursor->argb};
  return true;
}

// Lets a caller notice a changed cursor without copying its pixels; 0 means no image, as
// Register's numbers start at 1.
uint64_t UiCursorImageSerial(HCURSOR cursor) {
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  const FileCursor* fileCursor = Find(cursors, cursor);
  return fileCursor != nullptr && !fileCursor->argb.empty() ? fileCursor->serial : 0;
}
