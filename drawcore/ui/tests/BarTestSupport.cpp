/*
 * Builds the input files of the bar tests and points the process-wide resource settings at a
 * scratch folder. Text goes through external converters rather than the program's own code page
 * functions, so a mistake in those cannot hide itself in the test data. ResourceFolderScope swaps
 * the global settings and puts them back when it goes out of scope.
 */
#include "drawcore/ui/tests/BarTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

#include "drawcore/core/KvDrawData.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/CodePage.h"

namespace bartest {

std::string WriteGbk(const kvtest::TempFolder& folder, const std::string& name,
                     const std::string& utf8) {
  const std::string source = folder.Write(name + ".utf8", utf8);
  const std::string target = folder / name;
  const std::string command =
      "/usr/bin/python3 -c \"import sys; open(sys.argv[2], 'wb').write("
      "open(sys.argv[1], encoding='utf-8').read().encode('gbk'))\" '" +
      source + "' '" + target + "' && echo ok";
  // The "ok" is printed only after Python succeeds, so any failure of the conversion shows up as a
  // different output.
  EXPECT_EQ(kvtest::CommandOutput(command), "ok\n") << name;
  std::remove(source.c_str());
  return target;
}

std::string IconvToUtf8(const std::string& path) {
  return kvtest::CommandOutput("iconv -f GBK -t UTF-8 '" + path + "'");
}

std::string Utf8(const CString& text) {
  // The length is passed along, so a null character inside the text does not cut it short.
  return WinWideToMultiByte(std::wstring_view(text.GetString(), text.GetLength()), CP_UTF8);
}

CString Wide(const std::string& utf8) {
  const std::wstring w = WinMultiByteToWide(utf8, CP_UTF8);
  return CString(w.c_str(), static_cast<int>(w.size()));
}

std::string WriteBmp(const kvtest::TempFolder& folder, const std::string& name, int width,
                     int height, uint32_t rgb) {
  std::string bytes;
  // Writes the low `size` bytes, lowest first, as the BMP format needs.
  auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // Pixels of 4 bytes need no row padding. A 16 x 16 picture has 1024 pixel bytes behind 54 header
  // bytes, 1078 in all.
  const uint32_t pixels = static_cast<uint32_t>(width * height * 4);
  bytes += "BM";
  put(54 + pixels, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(32, 2);
  put(0, 4);
  put(pixels, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int i = 0; i < width * height; ++i) put(rgb, 4);
  return folder.Write(name, bytes);
}

// The old values are copied in the initialiser list, before the body overwrites them.
ResourceFolderScope::ResourceFolderScope(const std::string& folder)
    : m_searchPath(Kv::GetSearchPath()),
      m_resDir(KvDrawData::Get().resDir),
      m_hosts(KvDrawData::Get().barFileHosts) {
  Kv::SetSearchPath(Wide(folder));
  KvDrawData::Get().resDir.Empty();
  KvDrawData::Get().barFileHosts.Empty();
}

ResourceFolderScope::~ResourceFolderScope() {
  Kv::SetSearchPath(m_searchPath);
  KvDrawData::Get().resDir = m_resDir;
  KvDrawData::Get().barFileHosts = m_hosts;
}

}  // namespace bartest
