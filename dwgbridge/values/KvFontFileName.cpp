/*
 * Tests names on their UTF-8 bytes, converting wide or code-page text first, and asks the file
 * system whether a path is already a file.
 */
#include "dwgbridge/values/KvFontFileName.h"

#include "dwgbridge/values/KvOdText.h"
#include "platform/win/FileApi.h"

bool KvIsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Bytes of multi-byte characters are 0x80 and above; without the cast a signed char would make
    // them negative and fail the 0x20 test.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool KvIsBareFileName(LPCTSTR name) {
  return name != nullptr && KvIsBareFileName(std::string_view(KvOdText::ToUtf8(name)));
}

bool KvIsExistingFile(const CString& path) {
  const DWORD attributes = ::GetFileAttributes(path.GetString());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
