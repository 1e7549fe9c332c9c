#pragma once
// The icons of one definition file while it is read. An item's bitmap comes from its source
// column: empty (or the header module's name) for the header module, "web:" and a path below the
// web folder of a file that came from the web, "local:" and a path below the base folder, or a
// module name. Modules are resource tables of the resource folder (KvBarResourceModule), each
// tried once per file; a file that came from the web names no module: its module columns are
// ignored. The pictures go into the reading manager's image list with the file's mask colour.
// Downloaded pictures are deleted when the reading ends.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"

class CDownLoadToTempFile;
class CImageList;
class KvBarResourceModule;
struct UiImage;

class KvBarBitmapSource {
 public:
  // `baseFolder`: where "local:" paths lie; `webFolder`: the address folder the file came from,
  // empty for a local file; `headerModule`: column 1 of the first row as written.
  KvBarBitmapSource(CImageList* images, COLORREF mask, const CString& baseFolder,
                    const CString& webFolder, const CString& headerModule);
  ~KvBarBitmapSource();
  KvBarBitmapSource(const KvBarBitmapSource&) = delete;
  KvBarBitmapSource& operator=(const KvBarBitmapSource&) = delete;

  // The image index of an item with that bitmap resource and source column; -1 for none.
  int ImageFor(const CString& resource, const CString& source);

  // How many modules were looked for (each name once per file), for the tests.
  int ModuleAttempts() const { return m_attempts; }

 private:
  const KvBarResourceModule* ModuleNamed(const CString& upper);
  std::string DownloadedPicture(const CString& path);
  // The file of a "local:" path (lower-cased) below the base folder; empty when there is none.
  std::string LocalPicture(const CString& path);
  int AddPicture(const UiImage& image);
  const UiImage* FilePicture(const std::string& nativePath);

  CImageList* m_images;
  COLORREF m_mask;
  CString m_baseFolder;
  CString m_webFolder;
  CString m_headerName;
  std::unique_ptr<KvBarResourceModule> m_header;
  std::map<std::wstring, std::unique_ptr<KvBarResourceModule>> m_modules;
  std::vector<std::unique_ptr<CDownLoadToTempFile>> m_downloads;
  // Paths found and picture files read once, however many items name them.
  std::map<std::wstring, std::string> m_localFiles;
  std::map<std::string, std::unique_ptr<UiImage>> m_files;
  int m_attempts = 0;
};
