/*
 * Converts paths between wide text and UTF-8 bytes, and replaces files by writing a neighbour and
 * renaming it over the target.
 */
#include "plugins/cadtools/review/KvUserFiles.h"

#include <fstream>
#include <system_error>

#include "platform/win/CodePage.h"

namespace CKvReviewcomments {

std::filesystem::path NativePath(const CString& path) {
  return std::filesystem::path(
      WinWideToMultiByte(std::wstring_view(path.GetString(), path.GetLength()), CP_UTF8));
}

CString WidePath(const std::filesystem::path& path) {
  return CString(WinMultiByteToWide(path.native(), CP_UTF8).c_str());
}

bool ReplaceFile(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // For mark.json this is mark.json.new; being in the same folder, the rename stays within one
  // file system.
  std::filesystem::path written = path;
  written += ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may fail to reach the disk only at this
    // point.
    out.close();
    if (!out) {
      std::filesystem::remove(written, error);
      return false;
    }
  }
  std::filesystem::rename(written, path, error);
  if (!error) return true;
  std::error_code ignored;
  std::filesystem::remove(written, ignored);
  return false;
}

}  // namespace CKvReviewcomments
