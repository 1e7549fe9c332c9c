/*
 * Reads and writes INI files as a whole: each read parses the file anew, and each write parses it,
 * changes the parsed form in memory and replaces the file. The narrow and wide entry points turn
 * their arguments into UTF-8, meet in readValue or writeValue, and get answers back in their own
 * text type. Writers take turns through a lock file, while readers take no lock and rely on the
 * rename. The path set for the process is the only state kept between calls.
 */
#include "platform/win/Profile.h"

#include "platform/win/CodePage.h"
#include "platform/win/LineEnds.h"
#include "platform/win/WinError.h"
#include "platform/win/WinPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Settings {
  std::mutex lock;
  std::string path;
};

Settings& settings() {
  // The object is never deleted, so calls made while static objects are destroyed at exit still
  // find a live mutex and path.
  static Settings* s = new Settings;
  return *s;
}

bool sameName(std::string_view a, std::string_view b) { return WinNameEqualNoCase(a, b); }

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

// One file: sections with their lines, comments and order kept.
struct Line {
  // serialize writes raw alone, while key and value serve lookups, so changing a value means
  // setting raw as well.
  std::string raw;
  std::string key;  // empty for comments and blank lines
  std::string value;
};
struct Section {
  std::string name;
  std::vector<Line> lines;
};
struct Ini {
  // The file began with a byte-order mark. A rewrite keeps it: without it, whatever follows
  // (a second mark, say) would be read as the start of the file and its first line would change
  // meaning.
  bool bom = false;
  std::vector<Line> head;  // lines before the first section
  std::vector<Section> sections;

  // Returns the first section of that name; a later duplicate is not reached. The pointer goes
  // into the vector and must not be used after sections grows or loses an element.
  Section* find(std::string_view name) {
    for (auto& s : sections)
      if (sameName(s.name, name)) return &s;
    return nullptr;
  }
};

std::optional<std::string> readAll(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string data;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

Ini parse(const std::string& data) {
  Ini ini;
  std::vector<Line>* target = &ini.head;
  size_t pos = 0;
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    ini.bom = true;
    pos = 3;
  }
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    std::string raw = data.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    pos = nl == std::string::npos ? data.size() : nl + 1;
    WinDropLineEndCr(raw);
    std::string t = trim(raw);
    if (!t.empty() && t[0] == '[') {
      size_t close = t.find(']');
      Section s;
      // In "[View]" the closing bracket is at index 5, so 4 characters are taken from index 1.
      // Without a closing bracket the rest of the line is the name.
      s.name = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      ini.sections.push_back(std::move(s));
      // The push_back may have moved all sections and left the old target dangling, so it is set
      // again before the next line is stored.
      target = &ini.sections.back().lines;
      continue;
    }
    Line line;
    line.raw = raw;
    size_t eq = t.find('=');
    // The split is at the first "=", so "a=b=c" is key "a" with value "b=c". A line without "="
    // keeps an empty key and survives a rewrite through raw.
    if (!t.empty() && t[0] != ';' && eq != std::string::npos) {
      line.key = trim(t.substr(0, eq));
      line.value = trim(t.substr(eq + 1));
    }
    target->push_back(std::move(line));
  }
  return ini;
}

// The file is written in text mode: lines end with CR LF.
std::string serialize(const Ini& ini) {
  std::string text = ini.bom ? "\xEF\xBB\xBF" : "";
  for (const auto& l : ini.head) text += l.raw + "\n";
  for (const auto& s : ini.sections) {
    // Headers are rebuilt from the trimmed name, so "[ View ]" is written back as "[View]"; other
    // lines keep their inner text.
    text += "[" + s.name + "]\n";
    for (const auto& l : s.lines) text += l.raw + "\n";
  }
  return WinToCrLf(text);
}

std::string unquote(const std::string& v) {
  // The length test keeps a lone quote character from counting as both ends. Mismatched quotes
  // stay, and only the outer pair goes.
  if (v.size() >= 2 &&
      ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
    return v.substr(1, v.size() - 2);
  return v;
}

void makeParents(const std::string& path) {
  // Starting at 1 skips a leading slash. "/a/b/f.ini" makes "/a", then "/a/b"; the last part is
  // never made a folder. Results of mkdir are ignored because the folders usually exist, and a
  // folder still missing shows when the lock file is opened.
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string dir = path.substr(0, i);
    ::mkdir(dir.c_str(), 0700);
  }
}

// Reads, changes and atomically replaces the file under an exclusive lock.
template <class Change>
bool update(const std::string& path, Change change) {
  if (path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  makeParents(path);
  // The lock needs a file of its own: the rename below puts a new file under path, so a lock held
  // on the old one would not stop a writer that opens the new one.
  std::string lockPath = path + ".lock";
  // Each call opens its own descriptor, and flock belongs to the open file, so threads of one
  // process exclude each other too.
  int lfd = ::open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (lfd < 0) {
    SetLastError(WinErrorFromErrno(errno));
    return false;
  }
  while (::flock(lfd, LOCK_EX) != 0 && errno == EINTR) {
  }
  // Read only after the lock is requested, so that the change builds on the last writer's result.
  // A file that is not there yet starts out empty.
  Ini ini = parse(readAll(path).value_or(std::string()));
  // The change reports nothing back: removing an absent key leaves ini as it was, and the rewrite
  // still runs and decides the result.
  change(ini);
  std::string data = serialize(ini);
  // The temporary file sits in the same folder because rename replaces a file in one step only
  // within one file system.
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  bool ok = false;
  int fd = ::open(tmp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    size_t done = 0;
    ok = true;
    while (done < data.size()) {
      // write may take fewer bytes than asked, so the loop goes on from done until all are out.
      ssize_t n = ::write(fd, data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      done += static_cast<size_t>(n);
    }
    // The data is forced out before the rename, so that the new name does not come to stand for
    // contents not yet stored.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
  }
  if (!ok) SetLastError(WinErrorFromErrno(errno));
  ::flock(lfd, LOCK_UN);
  ::close(lfd);
  return ok;
}

bool writeValue(const std::string& path, const std::string* section, const std::string* key,
                const std::string* value) {
  // A line end (or a bracket or "=" in a name) would change the file's structure: refused. So
  // is a key that would read back as a section header or a comment line.
  auto bad = [](const std::string* t, const char* forbidden) {
    return t != nullptr && t->find_first_of(forbidden) != std::string::npos;
  };
  std::string keyText = key != nullptr ? trim(*key) : std::string();
  // These characters are the ones parse splits at: a section name ends at the first "]", a key at
  // the first "=". A "=" inside a value is harmless and allowed. Null pointers pass the character
  // test, and only a null section is refused.
  if (section == nullptr || bad(section, "\r\n]") || bad(key, "\r\n=") || bad(value, "\r\n") ||
      (key != nullptr && (keyText.empty() || keyText[0] == '[' || keyText[0] == ';'))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return update(path, [&](Ini& ini) {
    Section* s = ini.find(*section);
    if (key == nullptr) {  // remove the section
      if (s != nullptr) ini.sections.erase(ini.sections.begin() + (s - ini.sections.data()));
      return;
    }
    if (s == nullptr) {
      // Removing a key from an absent section must not create that section.
      if (value == nullptr) return;
      ini.sections.push_back(Section{*section, {}});
      s = &ini.sections.back();
    }
    for (size_t i = 0; i < s->lines.size(); ++i) {
      Line& l = s->lines[i];
      if (l.key.empty() || !sameName(l.key, *key)) continue;
      if (value == nullptr) {
        s->lines.erase(s->lines.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        l.value = *value;
        // The key keeps the file's spelling: writing "WIDTH" as 7 over "Width=5" gives "Width=7".
        l.raw = l.key + "=" + *value;
      }
      // Only the first match is changed, which is the line readValue answers with. After an erase
      // the loop could not go on with l anyway.
      return;
    }
    if (value == nullptr) return;
    Line l{*key + "=" + *value, *key, *value};
    // New keys go after the section's last key, before trailing blank lines.
    size_t at = s->lines.size();
    while (at > 0 && trim(s->lines[at - 1].raw).empty()) --at;
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(l));
  });
}

// The answer of a read: one value, or a list of names.
struct Answer {
  bool list = false;
  std::vector<std::string> items;  // UTF-8
};

Answer readValue(const std::string& path, const std::string* section, const std::string* key,
                 const std::string& def) {
  Ini ini = parse(readAll(path).value_or(std::string()));
  Answer a;
  // The section is tested first, so with a null section the key is ignored.
  if (section == nullptr) {
    a.list = true;
    for (const auto& s : ini.sections) a.items.push_back(s.name);
    return a;
  }
  Section* s = ini.find(*section);
  if (key == nullptr) {
    a.list = true;
    if (s != nullptr)
      for (const auto& l : s->lines)
        if (!l.key.empty()) a.items.push_back(l.key);
    return a;
  }
  if (s != nullptr)
    for (const auto& l : s->lines)
      if (!l.key.empty() && sameName(l.key, *key)) {
        a.items.push_back(unquote(l.value));
        return a;
      }
  // A default loses only its trailing blanks and keeps its quotes, unlike a value from the file.
  // It is stored as an ordinary item, so a caller cannot tell it from a found value.
  std::string d = def;
  while (!d.empty() && (d.back() == ' ' || d.back() == '\t')) d.pop_back();
  a.items.push_back(d);
  return a;
}

// A value of the file in the caller's text: narrow texts are in the ANSI code page, as the
// narrow writes hand them over (u8 below).
template <class CharT>
std::basic_string<CharT> fromU8(const std::string& value) {
  if constexpr (sizeof(CharT) == 1)
    return WinWideToMultiByte(WinMultiByteToWide(value, CP_UTF8), CP_ACP);
  else
    return WinMultiByteToWide(value, CP_UTF8);
}

template <class CharT>
DWORD copyAnswer(const Answer& a, CharT* out, DWORD size) {
  if (out == nullptr || size == 0) return 0;
  std::basic_string<CharT> text;
  if (!a.list) {
    text = fromU8<CharT>(a.items.empty() ? std::string() : a.items[0]);
    // size counts characters, the terminator included: "abcdef" into size 4 gives "abc" and
    // returns 3.
    size_t n = std::min<size_t>(text.size(), size - 1);
    std::char_traits<CharT>::copy(out, text.data(), n);
    out[n] = 0;
    return static_cast<DWORD>(n);
  }
  // Items "a" and "bc" make 5 characters with their terminators, and the final terminator makes 6.
  for (const auto& item : a.items) {
    text += fromU8<CharT>(item);
    text.push_back(0);
  }
  if (size < 2) {
    out[0] = 0;
    return 0;
  }
  // With "a" and "bc" and size 5, the text is cut to "a", a terminator and "b"; two terminators
  // then fill the buffer, and 3 is returned.
  if (text.size() + 1 > size) {  // cut: the list still ends with two terminators
    text.resize(size - 2);
    text.push_back(0);
    std::char_traits<CharT>::copy(out, text.data(), text.size());
    out[size - 1] = 0;
    return size - 2;
  }
  std::char_traits<CharT>::copy(out, text.data(), text.size());
  out[text.size()] = 0;
  return static_cast<DWORD>(text.empty() ? 0 : text.size());
}

// Text arguments to UTF-8 (null stays null).
std::optional<std::string> u8(LPCSTR s) {
  if (s == nullptr) return std::nullopt;
  return WinWideToMultiByte(WinMultiByteToWide(s, CP_ACP), CP_UTF8);
}
std::optional<std::string> u8(LPCWSTR s) {
  if (s == nullptr) return std::nullopt;
  return WinWideToMultiByte(s, CP_UTF8);
}
template <class CharT>
std::string fileOf(const CharT* file) {
  // WinProfilePath already answers in file-system form, so only a path given by the caller is
  // converted.
  return file == nullptr ? WinProfilePath() : WinNativePath(file);
}

UINT parseInt(const std::string& v, INT def) {
  const char* p = v.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  // Text without a digit here, such as an empty string, "abc" or a sign alone, gives the default.
  if (*p < '0' || *p > '9') return static_cast<UINT>(def);
  long long n = 0;
  while (*p >= '0' && *p <= '9') {
    n = n * 10 + (*p++ - '0');
    // Capping after each digit keeps n from overflowing on long input: "99999999999" ends as
    // 4294967295.
    if (n > 0xFFFFFFFFLL) n = 0xFFFFFFFFLL;
  }
  // A negative number wraps modulo 2^32, so "-12px" gives 4294967284, which WinGetProfileInt casts
  // back to -12.
  return static_cast<UINT>(neg ? -n : n);
}

template <class CharT>
DWORD getString(const CharT* section, const CharT* key, const CharT* def, CharT* out, DWORD size,
                const CharT* file) {
  // The optionals own the texts that readValue gets pointers to, so they must live until it
  // returns.
  auto s = u8(section), k = u8(key), d = u8(def);
  Answer a =
      readValue(fileOf(file), s ? &*s : nullptr, k ? &*k : nullptr, d.value_or(std::string()));
  return copyAnswer(a, out, size);
}

template <class CharT>
UINT getInt(const CharT* section, const CharT* key, INT def, const CharT* file) {
  auto s = u8(section), k = u8(key);
  // A null name would make readValue answer with a list, whose first name would then be parsed as
  // the number.
  if (!s || !k) return static_cast<UINT>(def);
  // The empty default makes a missing key read as empty text, which parseInt turns into def.
  Answer a = readValue(fileOf(file), &*s, &*k, std::string());
  return a.items.empty() ? static_cast<UINT>(def) : parseInt(a.items[0], def);
}

template <class CharT>
BOOL writeString(const CharT* section, const CharT* key, const CharT* value, const CharT* file) {
  auto s = u8(section), k = u8(key), v = u8(value);
  return writeValue(fileOf(file), s ? &*s : nullptr, k ? &*k : nullptr, v ? &*v : nullptr) ? TRUE
                                                                                           : FALSE;
}

}  // namespace

// Here and in the calls below, the pointer types select the narrow or wide template instance.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, DWORD size,
                               LPCSTR file) {
  return getString(section, key, def, out, size, file);
}
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR out, DWORD size,
                               LPCWSTR file) {
  return getString(section, key, def, out, size, file);
}
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT def, LPCSTR file) {
  return getInt(section, key, def, file);
}
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT def, LPCWSTR file) {
  return getInt(section, key, def, file);
}
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  return writeString(section, key, value, file);
}
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  return writeString(section, key, value, file);
}

std::string WinProfilePath() {
  {
    std::lock_guard<std::mutex> guard(settings().lock);
    if (!settings().path.empty()) return settings().path;
  }
  const char* env = std::getenv("KVCAD_PROFILE");
  // An empty variable counts as unset. Its path is converted, whereas one from WinSetProfilePath
  // is used as given.
  if (env != nullptr && env[0] != '\0') return WinNativePath(env);
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative folder is ignored, since it would depend on the current directory.
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home != nullptr && home[0] == '/' ? home : "/tmp") + "/.config";
  }
  return base + "/kvcad/profile.ini";
}

void WinSetProfilePath(const std::string& nativePath) {
  // The path is looked up again on each profile call, so a change takes effect from the next one.
  std::lock_guard<std::mutex> guard(settings().lock);
  settings().path = nativePath;
}

std::wstring WinGetProfileString(const std::wstring& section, const std::wstring& key,
                                 const std::wstring& def) {
  std::string s = WinWideToMultiByte(section, CP_UTF8), k = WinWideToMultiByte(key, CP_UTF8);
  Answer a = readValue(WinProfilePath(), &s, &k, WinWideToMultiByte(def, CP_UTF8));
  return a.items.empty() ? def : WinMultiByteToWide(a.items[0], CP_UTF8);
}

int WinGetProfileInt(const std::wstring& section, const std::wstring& key, int def) {
  std::string s = WinWideToMultiByte(section, CP_UTF8), k = WinWideToMultiByte(key, CP_UTF8);
  Answer a = readValue(WinProfilePath(), &s, &k, std::string());
  return a.items.empty() ? def : static_cast<int>(parseInt(a.items[0], def));
}

bool WinWriteProfileString(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) {
  std::string s = WinWideToMultiByte(section, CP_UTF8), k = WinWideToMultiByte(key, CP_UTF8),
              v = WinWideToMultiByte(value, CP_UTF8);
  // All three pointers are non-null, so this call can set a value, even an empty one, but never
  // remove a key or section.
  return writeValue(WinProfilePath(), &s, &k, &v);
}

bool WinWriteProfileInt(const std::wstring& section, const std::wstring& key, int value) {
  return WinWriteProfileString(section, key, std::to_wstring(value));
}
