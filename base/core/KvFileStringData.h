#pragma once
// Files as hexadecimal text ("%02X" per byte, no separators) and back.
#include <vector>

#include "platform/win/CString.h"

class KvFileStringData {
 public:
  static bool FileToString(CString path, CString& hex);
  // Writes the bytes of a hexadecimal text; an empty or odd-length text, or one holding a pair
  // that is not hexadecimal, is refused and nothing is written.
  static bool StringToFile(CString hex, CString path);
  // The hexadecimal text cut into pieces of chunkLength (> 0) characters, appended to chunks.
  static bool FileToVectorString(CString path, int chunkLength, std::vector<CString>& chunks);
  static bool VectorStringToFile(const std::vector<CString>& chunks, CString path);
};
