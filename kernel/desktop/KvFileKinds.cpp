#include "kernel/desktop/KvFileKinds.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ui/KvImageDecode.h"
#include "platform/win/WinPath.h"

namespace KvT {

bool IsDwfFile(const CString& path) {
  static constexpr char kSignature[] = "(DWF V";
  constexpr size_t kLength = sizeof kSignature - 1;
  if (path.IsEmpty()) return false;
  std::FILE* file = std::fopen(WinNativePath(path.GetString()).c_str(), "rb");
  if (file == nullptr) return false;
  char head[kLength] = {};
  const size_t read = std::fread(head, 1, kLength, file);
  std::fclose(file);
  return read == kLength && std::memcmp(head, kSignature, kLength) == 0;
}

bool GetImageSize(const CString& path, int& width, int& height) {
  if (path.IsEmpty()) return false;
  std::vector<uint8_t> bytes;
  if (!KvImage::ReadFile(WinNativePath(path.GetString()).c_str(), bytes)) return false;
  KvImage::Picture picture;
  if (KvImage::Decode(bytes.data(), bytes.size(), picture) != KvImage::Result::kOk) return false;
  width = static_cast<int>(picture.width);
  height = static_cast<int>(picture.height);
  return true;
}

}  // namespace KvT
