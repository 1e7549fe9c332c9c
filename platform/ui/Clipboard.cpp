#include "platform/ui/Clipboard.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwctype>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"

namespace {

// Registered formats count from here, as the window system's do.
constexpr UINT kFirstRegisteredFormat = 0xC000;
// The files of the registered formats beside the text's store: its name, this, the format's
// name in hexadecimal UTF-8 (any name makes a plain file name).
constexpr const char* kFormatFileMark = ".f";

struct ClipboardState {
  bool open = false;
  // Blocks handed out by GetClipboardData, freed when the clipboard closes.
  std::vector<HGLOBAL> handedOut;
  // The registered names, by format less the first registered one; as given first.
  std::vector<std::wstring> formats;
  UiClipboardBridge* bridge = nullptr;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

// The store's file of the format: the text's for either text format, empty for an unknown one.
std::string StorePathOf(UINT format) {
  const std::string store = UiClipboardStorePath();
  if (store.empty()) return store;
  if (format == CF_UNICODETEXT || format == CF_TEXT) return store;
  if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= State().formats.size())
    return std::string();
  static const char kHex[] = "0123456789abcdef";
  std::string path = store + kFormatFileMark;
  for (unsigned char c :
       WinWideToMultiByte(State().formats[format - kFirstRegisteredFormat], CP_UTF8)) {
    path += kHex[c >> 4];
    path += kHex[c & 15];
  }
  return path;
}

bool IsText(UINT format) { return format == CF_UNICODETEXT || format == CF_TEXT; }

bool ReadStore(std::string& bytes, const std::string& path) {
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

// Written beside the store's file with mode 0600 and renamed over it.
bool WriteStore(const std::string& bytes, const std::string& path) {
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

// Removes the text and every registered format's file, whichever process registered it.
void RemoveStoreFiles() {
  const std::string store = UiClipboardStorePath();
  if (store.empty()) return;
  ::unlink(store.c_str());
  const size_t slash = store.rfind('/');
  const std::string folder = store.substr(0, slash + 1);
  const std::string prefix = store.substr(slash + 1) + kFormatFileMark;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) == 0) ::unlink((folder + name).c_str());
  }
  ::closedir(dir);
}

// The bridge's current foreign text, put into the store so that it is read as any other. Only
// the text is replaced: the other side knows nothing of the drawing's format, so a drawing
// copied since stays.
void TakeForeignText() {
  std::string utf8;
  if (State().bridge == nullptr || !State().bridge->ForeignText(utf8)) return;
  WriteStore(utf8, UiClipboardStorePath());
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

}  // namespace

UINT RegisterClipboardFormatW(LPCWSTR name) {
  if (name == nullptr || *name == 0) return 0;
  std::vector<std::wstring>& formats = State().formats;
  for (size_t i = 0; i < formats.size(); ++i)
    if (SameName(formats[i], name)) return kFirstRegisteredFormat + static_cast<UINT>(i);
  formats.emplace_back(name);
  return kFirstRegisteredFormat + static_cast<UINT>(formats.size() - 1);
}

void UiSetClipboardBridge(UiClipboardBridge* bridge) { State().bridge = bridge; }

bool UiClipboardStoredText(std::string& utf8) { return ReadStore(utf8, UiClipboardStorePath()); }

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
  RemoveStoreFiles();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
  if (!State().open) return nullptr;
  if (!IsText(format)) {
    const std::string path = StorePathOf(format);
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    if (path.empty() || bytes == nullptr) return nullptr;
    const bool stored = WriteStore(std::string(bytes, GlobalSize(memory)), path);
    GlobalUnlock(memory);
    if (!stored) return nullptr;
    GlobalFree(memory);
    return memory;
  }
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
  if (!WriteStore(utf8, UiClipboardStorePath())) return nullptr;
  GlobalFree(memory);
  if (State().bridge != nullptr) State().bridge->TextStored();
  // The block is gone; the answer only says the data was taken.
  return memory;
}

HANDLE GetClipboardData(UINT format) {
  if (!State().open) return nullptr;
  if (!IsText(format)) {
    std::string bytes;
    if (!ReadStore(bytes, StorePathOf(format)) || bytes.empty()) return nullptr;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (void* target = GlobalLock(memory)) {
      std::memcpy(target, bytes.data(), bytes.size());
      GlobalUnlock(memory);
    }
    if (memory != nullptr) State().handedOut.push_back(memory);
    return memory;
  }
  TakeForeignText();
  std::string utf8;
  if (!ReadStore(utf8, UiClipboardStorePath())) return nullptr;
  const std::wstring text = WinMultiByteToWide(utf8, CP_UTF8);
  HGLOBAL memory = format == CF_UNICODETEXT ? Block(text) : Block(WinWideToMultiByte(text, CP_ACP));
  if (memory != nullptr) State().handedOut.push_back(memory);
  return memory;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (IsText(format)) TakeForeignText();
  const std::string path = StorePathOf(format);
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? TRUE : FALSE;
}
