#pragma once
// The viewer's settings: the server path under which its files live, the search paths for
// drawing files and the key/value settings of the file "ini.json" in the server path. The host
// fills them before the back end uses them; the app delegate resolves every drawing name the
// browser sends through getFileFullPath, which keeps the name inside the server path and the
// search paths. Beside it stand the path helpers the rest of the back end uses. Paths use "/".
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/win/KvStringA.h"

class KvWebData {
 public:
  using Factory = std::function<KvWebData*()>;

  KvWebData() = default;
  KvWebData(const KvWebData&) = default;
  KvWebData& operator=(const KvWebData&) = default;
  ~KvWebData() = default;

  static void init(bool create, Factory factory);
  static KvWebData* getInstance();
  static void destroyInstance();

  void setServerPath(const std::string& path) { m_serverPath = path; }
  const std::string& serverPath() const { return m_serverPath; }
  // An equal text already present is not added again; the paths are tried in byte order.
  void addFileSearchPath(const std::string& path) { m_searchPaths.insert(path); }
  const std::set<std::string>& searchPaths() const { return m_searchPaths; }

  // Reads "ini.json" in the server folder; a file that cannot be read leaves the settings as
  // they were.
  void readIni();
  const std::map<std::string, std::string>& settings() const { return m_settings; }
  // The setting "port": a whole number from 0 to 65535, written in the file as a JSON number or
  // as a text of decimal digits; kNoPort without the setting, kBadPort for any other value (a
  // sign, a fraction, an exponent, other characters, more than 65535), which the host refuses.
  static constexpr int kNoPort = -1;
  static constexpr int kBadPort = -2;
  int getServerPort() const;

  // The full path of a drawing name the browser sent. A relative name is looked for under
  // each search path (an absolute search path as it stands, any other below the server path)
  // and then under the server path itself; an absolute name is taken when it lies under one of
  // those folders. A found file is returned in its canonical form after its real location was
  // checked to lie under the folder it was found in, so a link cannot lead out of it; when no
  // folder holds the name, the server path followed by the name. The empty text refuses the
  // name: a ".." part, an absolute name under none of the folders, a "#...#" layout tail in the
  // file name (the caller resolves the drawing without it), a found file whose real location
  // lies elsewhere, or no server path to fall back on.
  std::string getFileFullPath(const std::string& name) const;
  // True when the real location of the path (every link along it followed, as far as the path
  // exists) lies under the real location of the server path or of a search path: a file beside
  // a served drawing may itself be a link that leads out of the folder.
  bool isServedPath(const std::string& path) const;

 private:
  std::vector<std::string> servedFolders() const;

  std::set<std::string> m_searchPaths;
  std::string m_serverPath;
  std::map<std::string, std::string> m_settings;
};

namespace Rq {

// The folder of the library that holds the web back end, with its trailing "/"; empty when it
// cannot be found.
KvStringA GetBinFolderPath();
// The names (without the folder) of the files in the folder, folders left out, in name order;
// empty when the folder cannot be read or is not named.
std::list<KvStringA> FindFolderFiles(const KvStringA& folder);
// The path up to its last "." (the whole path when it has none); the text after the last "."
// (empty when there is none). Both look at the whole path, folders included.
KvStringA GetFileName(const KvStringA& path);
KvStringA GetFileExtName(const KvStringA& path);
std::string GetFileExtName(const char* path);
// An existing file that is not a folder; false for an empty or null path.
bool isFileExist(const char* path);
// A leading "/", a leading "//", or more than two characters of which the first is an ASCII
// letter and the second ":".
bool isAbsolutePath(const char* path);
// Two backslashes in a row anywhere.
bool isLocalNetworkPath(const char* path);
// A layout name that may be put into a file name beside a drawing: not empty, no separator,
// no "#" and not "." or "..".
bool IsSafeLayoutName(const std::string& name);
// A modal box with the text, the caption "kvweb" and one OK button.
void MessageBoxA(const KvStringA& text);

}  // namespace Rq
