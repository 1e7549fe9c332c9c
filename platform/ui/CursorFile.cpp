#include "platform/ui/CursorFile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/WinMessage.h"
#include "platform/win/WinPath.h"

namespace {

struct FileCursor {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
};

struct Cursors {
  std::mutex lock;
  std::set<FileCursor*> live;
  // The modules' cursor resources by module and number.
  std::map<std::pair<HINSTANCE, UINT>, FileCursor> resources;
};

// Never destroyed: a cursor may be destroyed by a static object as the process ends.
Cursors& Live() {
  static Cursors* cursors = new Cursors;
  return *cursors;
}

uint16_t Word(const std::vector<unsigned char>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

uint32_t Dword(const std::vector<unsigned char>& bytes, size_t at) {
  return static_cast<uint32_t>(Word(bytes, at)) |
         (static_cast<uint32_t>(Word(bytes, at + 2)) << 16);
}

// The header (reserved 0, type 2, a count) and the first of the 16-byte directory entries:
// width, height (0 meaning 256), colours, reserved, hot spot x and y, image size and offset.
std::unique_ptr<FileCursor> ParseCursorFile(const std::vector<unsigned char>& bytes) {
  constexpr size_t kHeader = 6;
  constexpr size_t kEntry = 16;
  if (bytes.size() < kHeader + kEntry) return nullptr;
  if (Word(bytes, 0) != 0 || Word(bytes, 2) != 2 || Word(bytes, 4) == 0) return nullptr;
  const uint32_t size = Dword(bytes, kHeader + 8);
  const uint32_t offset = Dword(bytes, kHeader + 12);
  if (size == 0 || offset < kHeader + kEntry || offset > bytes.size() ||
      size > bytes.size() - offset)
    return nullptr;
  auto cursor = std::make_unique<FileCursor>();
  cursor->width = bytes[kHeader] != 0 ? bytes[kHeader] : 256;
  cursor->height = bytes[kHeader + 1] != 0 ? bytes[kHeader + 1] : 256;
  cursor->hotX = Word(bytes, kHeader + 4);
  cursor->hotY = Word(bytes, kHeader + 6);
  return cursor;
}

HCURSOR LoadNative(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                         std::istreambuf_iterator<char>());
  std::unique_ptr<FileCursor> cursor = ParseCursorFile(bytes);
  if (cursor == nullptr) return nullptr;
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  cursors.live.insert(cursor.get());
  return cursor.release();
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

BOOL UiAddCursorResource(HINSTANCE module, UINT id, int width, int height, int hotX, int hotY) {
  if (width <= 0 || height <= 0 || hotX < 0 || hotY < 0 || hotX >= width || hotY >= height)
    return FALSE;
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  cursors.resources[{module, id}] = FileCursor{width, height, hotX, hotY};
  return TRUE;
}

void UiRemoveCursorResources(HINSTANCE module) {
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  for (auto it = cursors.resources.begin(); it != cursors.resources.end();)
    it = it->first.first == module ? cursors.resources.erase(it) : std::next(it);
}

HCURSOR UiLoadCursorResource(HINSTANCE module, UINT id) {
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  auto it = cursors.resources.find({module, id});
  if (it == cursors.resources.end()) return nullptr;
  auto* cursor = new FileCursor(it->second);
  cursors.live.insert(cursor);
  return cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
  if (cursor == nullptr) return FALSE;
  if (UiStandardCursorId(cursor) != 0) return TRUE;
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  auto* fileCursor = static_cast<FileCursor*>(cursor);
  if (cursors.live.erase(fileCursor) == 0) return FALSE;
  delete fileCursor;
  return TRUE;
}

bool UiFileCursorInfo(HCURSOR cursor, int* width, int* height, int* hotX, int* hotY) {
  Cursors& cursors = Live();
  std::lock_guard<std::mutex> guard(cursors.lock);
  auto* fileCursor = static_cast<FileCursor*>(cursor);
  if (cursor == nullptr || cursors.live.count(fileCursor) == 0) return false;
  if (width != nullptr) *width = fileCursor->width;
  if (height != nullptr) *height = fileCursor->height;
  if (hotX != nullptr) *hotX = fileCursor->hotX;
  if (hotY != nullptr) *hotY = fileCursor->hotY;
  return true;
}
