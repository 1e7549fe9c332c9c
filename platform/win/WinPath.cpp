#include "platform/win/WinPath.h"

#include "platform/win/CodePage.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void slashes(std::string& s) {
  for (char& c : s)
    if (c == '\\') c = '/';
}

bool pathExists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <class CharT>
bool isSep(CharT c) {
  return c == '/' || c == '\\';
}

// The four parts of a path as index ranges.
template <class CharT>
struct Parts {
  size_t driveEnd = 0, dirEnd = 0, nameEnd = 0, end = 0;
};

template <class CharT>
Parts<CharT> split(const CharT* p) {
  Parts<CharT> r;
  size_t n = std::char_traits<CharT>::length(p);
  r.end = n;
  if (n >= 2 && p[1] == ':') r.driveEnd = 2;
  r.dirEnd = r.driveEnd;
  for (size_t i = r.driveEnd; i < n; ++i)
    if (isSep(p[i])) r.dirEnd = i + 1;
  r.nameEnd = n;
  for (size_t i = n; i > r.dirEnd; --i) {
    if (p[i - 1] == '.') {
      r.nameEnd = i - 1;
      break;
    }
  }
  return r;
}

template <class CharT>
bool fits(size_t len, size_t size, const CharT* buf) {
  return buf == nullptr || len < size;
}

template <class CharT>
void put(CharT* buf, size_t size, const CharT* from, size_t len) {
  if (buf == nullptr || size == 0) return;
  if (len >= size) len = size - 1;
  std::char_traits<CharT>::copy(buf, from, len);
  buf[len] = 0;
}

template <class CharT>
int splitChecked(const CharT* path, CharT* drive, size_t driveSize, CharT* dir, size_t dirSize,
                 CharT* fname, size_t fnameSize, CharT* ext, size_t extSize) {
  auto clearAll = [&] {
    if (drive && driveSize) drive[0] = 0;
    if (dir && dirSize) dir[0] = 0;
    if (fname && fnameSize) fname[0] = 0;
    if (ext && extSize) ext[0] = 0;
  };
  if (path == nullptr || (drive == nullptr) != (driveSize == 0) ||
      (dir == nullptr) != (dirSize == 0) || (fname == nullptr) != (fnameSize == 0) ||
      (ext == nullptr) != (extSize == 0)) {
    clearAll();
    return EINVAL;
  }
  Parts<CharT> s = split(path);
  if (!fits(s.driveEnd, driveSize, drive) || !fits(s.dirEnd - s.driveEnd, dirSize, dir) ||
      !fits(s.nameEnd - s.dirEnd, fnameSize, fname) || !fits(s.end - s.nameEnd, extSize, ext)) {
    clearAll();
    return ERANGE;
  }
  put(drive, driveSize, path, s.driveEnd);
  put(dir, dirSize, path + s.driveEnd, s.dirEnd - s.driveEnd);
  put(fname, fnameSize, path + s.dirEnd, s.nameEnd - s.dirEnd);
  put(ext, extSize, path + s.nameEnd, s.end - s.nameEnd);
  return 0;
}

template <class CharT>
void splitUnchecked(const CharT* path, CharT* drive, CharT* dir, CharT* fname, CharT* ext) {
  static const CharT empty[1] = {0};
  if (path == nullptr) path = empty;
  Parts<CharT> s = split(path);
  put(drive, _MAX_DRIVE, path, s.driveEnd);
  put(dir, _MAX_DIR, path + s.driveEnd, s.dirEnd - s.driveEnd);
  put(fname, _MAX_FNAME, path + s.dirEnd, s.nameEnd - s.dirEnd);
  put(ext, _MAX_EXT, path + s.nameEnd, s.end - s.nameEnd);
}

}  // namespace

std::string WinNativePath(std::wstring_view path) {
  std::string s = WinWideToMultiByte(path, CP_UTF8);
  slashes(s);
  return s;
}

std::string WinNativePath(std::string_view narrowPath) {
  std::string s(narrowPath);
  slashes(s);
  return s;
}

std::wstring WinWidePath(std::string_view nativePath) {
  return WinMultiByteToWide(nativePath, CP_UTF8);
}

std::string WinNarrowPath(std::string_view nativePath) { return std::string(nativePath); }

std::string WinAbsolutePath(std::string_view nativePath) {
  std::string p(nativePath);
  slashes(p);
  if (p.empty() || p[0] != '/') {
    std::vector<char> buf(4096);
    std::string cwd = ::getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string("/");
    p = cwd + "/" + p;
  }
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string part = p.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string r;
  for (const auto& part : parts) {
    r += '/';
    r += part;
  }
  if (r.empty() || (p.size() > 1 && p.back() == '/')) r.push_back('/');
  return r;
}

bool WinNameEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldAscii(a[i]) != foldAscii(b[i])) return false;
  return true;
}

bool WinWildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*" || pattern == "*") return true;
  // Iterative match with back-tracking on the last "*".
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  // A "*" in the pattern is always the wildcard, also where the name holds a "*".
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || foldAscii(pattern[p]) == foldAscii(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // "name.*" also matches "name" (a name without extension has an empty one).
  if (p + 2 == pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*') return true;
  return p == pattern.size();
}

std::string WinFindPathNoCase(std::string_view nativePath) {
  std::string path(nativePath);
  slashes(path);
  if (path.empty()) return {};
  if (pathExists(path)) return path;
  std::string base = path[0] == '/' ? "/" : "";
  std::string current = base.empty() ? "." : "/";
  std::string result = base;
  size_t i = base.size();
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty()) continue;
    std::string exact = (current == "/" ? "/" : current + "/") + part;
    std::string chosen;
    if (part == "." || part == ".." || pathExists(exact)) {
      chosen = part;
    } else {
      DIR* d = ::opendir(current.c_str());
      if (d == nullptr) return {};
      while (dirent* e = ::readdir(d)) {
        if (WinNameEqualNoCase(e->d_name, part)) {
          chosen = e->d_name;
          break;
        }
      }
      ::closedir(d);
      if (chosen.empty()) return {};
    }
    current = (current == "/" ? "/" : current + "/") + chosen;
    if (!result.empty() && result.back() != '/') result += '/';
    result += chosen;
  }
  return pathExists(current) ? result : std::string();
}

int _splitpath_s(const char* path, char* drive, size_t driveSize, char* dir, size_t dirSize,
                 char* fname, size_t fnameSize, char* ext, size_t extSize) {
  return splitChecked(path, drive, driveSize, dir, dirSize, fname, fnameSize, ext, extSize);
}

int _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir,
                  size_t dirSize, wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize) {
  return splitChecked(path, drive, driveSize, dir, dirSize, fname, fnameSize, ext, extSize);
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  splitUnchecked(path, drive, dir, fname, ext);
}

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
  splitUnchecked(path, drive, dir, fname, ext);
}
