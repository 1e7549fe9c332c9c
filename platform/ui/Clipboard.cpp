#include "platform/ui/Clipboard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"

namespace {

struct ClipboardState {
  bool open = false;
  // Blocks handed out by GetClipboardData, freed when the clipboard closes.
  std::vector<HGLOBAL> handedOut;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

bool ReadStore(std::string& bytes) {
  const std::string path = UiClipboardStorePath();
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return n == 0;
}

// Written beside the store with mode 0600 and renamed over it.
bool WriteStore(const std::string& bytes) {
  const std::string path = UiClipboardStorePath();
  if (path.empty()) return false;
  const std::string partial = path + ".partial";
  ::unlink(partial.c_str());
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    OutputDebugStringA(("clipboard store not written: " + partial).c_str());
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(partial.c_str(), path.c_str()) != 0) {
    ::unlink(partial.c_str());
    OutputDebugStringA(("clipboard store not written: " + path).c_str());
    return false;
  }
  return true;
}

template <class Char>
HGLOBAL Block(const std::basic_string<Char>& text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(Char));
  if (void* bytes = GlobalLock(memory)) {
    std::memcpy(bytes, text.c_str(), (text.size() + 1) * sizeof(Char));
    GlobalUnlock(memory);
  }
  return memory;
}

// The terminated text in the block, or false when the block holds no terminator.
template <class Char>
bool TextOf(HANDLE memory, std::basic_string<Char>& text) {
  const size_t count = GlobalSize(memory) / sizeof(Char);
  const auto* chars = static_cast<const Char*>(GlobalLock(memory));
  if (chars == nullptr) return false;
  size_t length = 0;
  while (length < count && chars[length] != 0) ++length;
  const bool terminated = length < count;
  if (terminated) text.assign(chars, length);
  GlobalUnlock(memory);
  return terminated;
}

}  // namespace

std::string UiClipboardStorePath() {
  const std::string folder = WinTempFolder();
  return folder.empty() ? std::string() : folder + "clipboard";
}

BOOL OpenClipboard(HWND) {
  if (State().open) return FALSE;
  State().open = true;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!State().open) return FALSE;
  State().open = false;
  for (HGLOBAL memory : State().handedOut) GlobalFree(memory);
  State().handedOut.clear();
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!State().open) return FALSE;
  const std::string path = UiClipboardStorePath();
  if (!path.empty()) ::unlink(path.c_str());
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  if (!State().open) return nullptr;
  std::string utf8;
  if (format == CF_UNICODETEXT) {
    std::wstring text;
    if (!TextOf(memory, text)) return nullptr;
    utf8 = WinWideToMultiByte(text, CP_UTF8);
  } else if (format == CF_TEXT) {
    std::string text;
    if (!TextOf(memory, text)) return nullptr;
    utf8 = WinWideToMultiByte(WinMultiByteToWide(text, CP_ACP), CP_UTF8);
  } else {
    return nullptr;
  }
  if (!WriteStore(utf8)) return nullptr;
  GlobalFree(memory);
  // The block is gone; the answer only says the data was taken.
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  if (!State().open || (format != CF_UNICODETEXT && format != CF_TEXT)) return nullptr;
  std::string utf8;
  if (!ReadStore(utf8)) return nullptr;
  const std::wstring text = WinMultiByteToWide(utf8, CP_UTF8);
  HGLOBAL memory = format == CF_UNICODETEXT ? Block(text) : Block(WinWideToMultiByte(text, CP_ACP));
  if (memory != nullptr) State().handedOut.push_back(memory);
  return memory;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_UNICODETEXT && format != CF_TEXT) return FALSE;
  const std::string path = UiClipboardStorePath();
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? TRUE : FALSE;
}
