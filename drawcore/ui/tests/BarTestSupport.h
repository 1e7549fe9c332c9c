#pragma once
// Definition files for the bars' tests: texts written as GBK through Debian's Python codec, read
// back through iconv, small pictures, resource tables, and the search path pointed at a scratch
// folder while a test runs.
#include <cstdint>
#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/win/CString.h"

namespace bartest {

// The text (UTF-8) written as GBK bytes by /usr/bin/python3's gbk codec; the file's path.
std::string WriteGbk(const kvtest::TempFolder& folder, const std::string& name,
                     const std::string& utf8);
// The file converted by `iconv -f GBK -t UTF-8`; empty when iconv fails.
std::string IconvToUtf8(const std::string& path);
std::string Utf8(const CString& text);
CString Wide(const std::string& utf8);

// A 32-bit BMP of width x height pixels, all of one colour (0x00RRGGBB).
std::string WriteBmp(const kvtest::TempFolder& folder, const std::string& name, int width,
                     int height, uint32_t rgb);

// The search path (and so the resource folder) is the folder while the object lives; the
// "ResDir" and "BarFileHosts" settings are empty, and put back afterwards.
class ResourceFolderScope {
 public:
  explicit ResourceFolderScope(const std::string& folder);
  ~ResourceFolderScope();
  ResourceFolderScope(const ResourceFolderScope&) = delete;
  ResourceFolderScope& operator=(const ResourceFolderScope&) = delete;

 private:
  CString m_searchPath;
  CString m_resDir;
  CString m_hosts;
};

}  // namespace bartest
