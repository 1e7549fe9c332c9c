/*
 * Turns a file name into a real path inside the served folders and reads the viewer's settings. A
 * lookup first refuses names by their text alone, then tries the folders built by servedFolders in
 * order, and finally compares real locations, because a link can make an innocent text lead
 * elsewhere. The folder list is built afresh from the server path and search paths on each call,
 * so both must be set before a lookup, and the server path before readIni. The Rq helpers at the
 * end work on path text and folder listings and share no state with the class.
 */
#include "web/webscene/KvWebData.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/win/MessageBox.h"
#include "server/drawcore/KvDraw.h"
#include "web/webscene/RqSingleton.h"

namespace fs = std::filesystem;

namespace {

RqSingletonState<KvWebData> g_webData;

std::string Slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string Join(const std::string& folder, const std::string& name) {
  // Without a folder the name stays as it is; a leading "/" here would turn a relative name into
  // an absolute one.
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

bool HasParentPart(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    // Whole parts are compared, so "a/../b" is caught while "a..b/c" passes. Only "/" separates
    // parts, so the path must have gone through Slashed first.
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

// The file name's "name#tail#" form, which the app delegate strips before resolving and adds
// back beside the drawing it found.
bool HasLayoutTail(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  // For "plan#A3#.dwg" the stem is "plan#A3#"; without its closing "#" it still holds one, so it
  // has a tail. "plan#.dwg" leaves "plan" and has none.
  if (stem.empty() || stem.back() != '#') return false;
  while (!stem.empty() && stem.back() == '#') stem.pop_back();
  return stem.find('#') != std::string::npos;
}

// The real location of a path (the part that exists resolved through its links); empty when
// it cannot be worked out.
std::string RealLocation(const std::string& path) {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(fs::path(path), error);
  return error ? std::string() : real.string();
}

bool LiesUnder(const std::string& real, const std::string& root) {
  if (real.empty() || root.empty()) return false;
  if (real == root) return true;
  // The closing "/" keeps a sibling out: with the root "/srv/data", "/srv/data2/a.dwg" must not
  // count as lying under it.
  const std::string prefix = root.back() == '/' ? root : root + "/";
  return real.compare(0, prefix.size(), prefix) == 0;
}

bool IsExistingFile(const std::string& path) {
  std::error_code error;
  // The status follows links, so a link to a file counts as a file and a link to a folder does
  // not.
  const fs::file_status status = fs::status(fs::path(path), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

}  // namespace

void KvWebData::init(bool create, Factory factory) { g_webData.init(create, std::move(factory)); }

KvWebData* KvWebData::getInstance() {
  return g_webData.getInstance([] { return new KvWebData(); }, &KvWebData::destroyInstance);
}

void KvWebData::destroyInstance() {
  g_webData.destroyInstance([](KvWebData* data) { delete data; });
}

void KvWebData::readIni() {
  // Inside the server folder, whether or not the path was given with its trailing "/": a
  // plain append would read "<folder>ini.json" beside it.
  KvDraw::ParseJsonFormFile(Join(Slashed(m_serverPath), "ini.json"), m_settings);
}

int KvWebData::getServerPort() const {
  const auto found = m_settings.find("port");
  if (found == m_settings.end()) return kNoPort;
  const std::string& text = found->second;
  if (text.empty()) return kBadPort;
  int port = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return kBadPort;
    port = port * 10 + (c - '0');
    // Testing after each digit stops a long text before the int can overflow: "70000" reaches
    // 7000, then 70000, and is refused there.
    if (port > 65535) return kBadPort;
  }
  return port;
}

// The folders a name may come from, in the order they are tried.
std::vector<std::string> KvWebData::servedFolders() const {
  std::vector<std::string> folders;
  for (const std::string& searchPath : m_searchPaths) {
    const std::string path = Slashed(searchPath);
    // The network test needs the text as given, since Slashed has already turned its backslashes
    // into "/". A relative search path is left out when there is no server path to put it under.
    if (Rq::isAbsolutePath(path.c_str()) || Rq::isLocalNetworkPath(searchPath.c_str())) {
      folders.push_back(path);
    } else if (!m_serverPath.empty()) {
      folders.push_back(Join(Slashed(m_serverPath), path));
    }
  }
  // The server folder comes last, so a file of the same name in a search path is found first.
  if (!m_serverPath.empty()) folders.push_back(Slashed(m_serverPath));
  return folders;
}

bool KvWebData::isServedPath(const std::string& path) const {
  if (path.empty() || path.find('\0') != std::string::npos) return false;
  const std::string real = RealLocation(Slashed(path));
  for (const std::string& folder : servedFolders()) {
    // Both sides are resolved, so a served folder that is itself a link still matches. A location
    // that cannot be worked out is empty, and LiesUnder refuses it.
    if (LiesUnder(real, RealLocation(folder))) return true;
  }
  return false;
}

std::string KvWebData::getFileFullPath(const std::string& given) const {
  const std::string name = Slashed(given);
  // Slashed has to run before these tests, or "..\a.dwg" would hide its parent part. A zero
  // character is refused because system calls would end the name there.
  if (name.empty() || name.find('\0') != std::string::npos || HasParentPart(name) ||
      HasLayoutTail(name)) {
    return std::string();
  }

  const std::vector<std::string> folders = servedFolders();

  if (Rq::isAbsolutePath(name.c_str())) {
    // An absolute name need not exist: the folder test alone decides, and the resolved form is
    // returned.
    const std::string real = RealLocation(name);
    for (const std::string& folder : folders) {
      if (LiesUnder(real, RealLocation(folder))) return real;
    }
    return std::string();
  }

  for (const std::string& folder : folders) {
    const std::string candidate = Join(folder, name);
    if (!IsExistingFile(candidate)) continue;
    const std::string real = RealLocation(candidate);
    // The first folder that holds the file settles the answer. If its real location lies outside
    // that folder, the name is refused and later folders are not tried.
    return LiesUnder(real, RealLocation(folder)) ? real : std::string();
  }
  if (m_serverPath.empty()) return std::string();
  const std::string server = Slashed(m_serverPath);
  const std::string fallback = Join(server, name);
  // Nothing was found, yet a folder along the path may exist and be a link, so the location is
  // still checked. The joined path is returned, not its resolved form.
  return LiesUnder(RealLocation(fallback), RealLocation(server)) ? fallback : std::string();
}

namespace Rq {

KvStringA GetBinFolderPath() {
  Dl_info info{};
  // Looking up the address of this very function finds the binary it was linked into, whichever
  // program loaded it.
  if (dladdr(reinterpret_cast<void*>(&GetBinFolderPath), &info) == 0 || info.dli_fname == nullptr) {
    return KvStringA();
  }
  std::string path = info.dli_fname;
  // A name handed over in the long-path form carries its prefix; the folder is wanted without.
  for (size_t at = path.find("\\\\?\\"); at != std::string::npos; at = path.find("\\\\?\\")) {
    path.erase(at, 4);
  }
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? KvStringA() : KvStringA(path.substr(0, slash + 1));
}

std::list<KvStringA> FindFolderFiles(const KvStringA& folder) {
  std::vector<std::string> names;
  if (folder.empty()) return {};
  std::error_code error;
  fs::directory_iterator it(fs::path(std::string(folder)), error);
  // The error code forms are used so that an unreadable folder ends the loop without an exception;
  // names gathered before a failure are kept.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::error_code statusError;
    if (it->is_directory(statusError) || statusError) continue;
    names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified, so sorting gives the same list on each run.
  std::sort(names.begin(), names.end());
  return std::list<KvStringA>(names.begin(), names.end());
}

KvStringA GetFileName(const KvStringA& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : KvStringA(path.substr(0, dot));
}

KvStringA GetFileExtName(const KvStringA& path) {
  const size_t dot = path.rfind('.');
  return dot == std::string::npos ? KvStringA() : KvStringA(path.substr(dot + 1));
}

std::string GetFileExtName(const char* path) {
  return path == nullptr ? std::string() : std::string(GetFileExtName(KvStringA(path)));
}

bool isFileExist(const char* path) {
  return path != nullptr && path[0] != '\0' && IsExistingFile(path);
}

bool isAbsolutePath(const char* path) {
  if (path == nullptr) return false;
  if (path[0] == '/') return true;
  const std::string text = path;
  const char first = text.empty() ? '\0' : text[0];
  const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
  // "C:/a" and "C:a" pass, but "C:" alone is too short.
  return text.size() > 2 && letter && text[1] == ':';
}

bool isLocalNetworkPath(const char* path) {
  return path != nullptr && std::string(path).find("\\\\") != std::string::npos;
}

bool IsSafeLayoutName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // A backslash counts as a separator because Slashed would make it one, and a "#" would blur the
  // layout tail that HasLayoutTail looks for.
  return name.find_first_of("/\\#") == std::string::npos && name.find('\0') == std::string::npos;
}

// The leading "::" reaches the platform function; the bare name would find this one.
void MessageBoxA(const KvStringA& text) { ::MessageBoxA(nullptr, text.c_str(), "kvweb", MB_OK); }

}  // namespace Rq
