// The own-format module stand-in: a drawing is a 64-byte head that begins with the UTF-16 text
// "KvDraw File", then a DXF body written and read in memory through the DWG module. It holds no
// DXF codec of its own. Sealing a drawing with a password is not built: a password is refused
// with 3, never ignored.
#include <cstdlib>
#include <cstring>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "platform/win/CFile.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Qycore::ErrorStatus;

constexpr size_t kHead = 64;
// Drawings larger than this are not read.
constexpr ULONGLONG kMaxFile = 64u << 20;

std::string Head() {
  std::string head(kHead, '\0');
  const char* magic = "KvDraw File";
  for (size_t i = 0; magic[i] != '\0'; ++i) head[2 * i] = magic[i];
  return head;
}

bool HasPassword(const wchar_t* password) { return password != nullptr && *password != L'\0'; }

bool ReadWhole(const wchar_t* fileName, std::string& bytes) {
  CFile file;
  try {
    if (fileName == nullptr || !file.Open(fileName, CFile::modeRead | CFile::shareDenyNone))
      return false;
    const ULONGLONG length = file.GetLength();
    if (length > kMaxFile) {
      file.Close();
      return false;
    }
    bytes.assign(static_cast<size_t>(length), '\0');
    const UINT got = file.Read(bytes.data(), static_cast<UINT>(length));
    file.Close();
    return got == length;
  } catch (CFileException* e) {
    e->Delete();
    file.Abort();
    return false;
  }
}

class FileModule : public IKvFile {
 public:
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  ErrorStatus readFile(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* password,
                       unsigned char* data, int32_t dataLength) override {
    if (HasPassword(password)) return Qycore::eInvalidInput;
    std::string bytes;
    if (data != nullptr) {
      if (dataLength < 0) return Qycore::eInvalidInput;
      bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(dataLength));
    } else if (!ReadWhole(fileName, bytes)) {
      return Qycore::eInvalidInput;
    }
    if (!Kv::IsKvgFile(reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<int32_t>(bytes.size())))
      return Qycore::eInvalidInput;
    std::string body = bytes.substr(kHead);
    return COdDbOptNew2().readDwgFile(database, fileName, 0x40, true, nullptr, Qycore::kReadAll,
                                      reinterpret_cast<unsigned char*>(body.data()),
                                      static_cast<int32_t>(body.size()), false, nullptr, nullptr);
  }
  ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* password, int,
                     unsigned char** buffer, int32_t* bufferLength, bool) override {
    if (HasPassword(password)) return Qycore::eInvalidInput;
    unsigned char* body = nullptr;
    int32_t bodyLength = 0;
    const ErrorStatus status =
        COdDbOptNew2().saveAs(database, nullptr, nullptr, nullptr,
                              static_cast<QyDb::QyDbDwgVersion>(Kv::defaultDwgVersion()),
                              QyDb::kSaveDxf, &body, &bodyLength);
    if (status != Qycore::eOk) return status;
    std::string bytes = Head();
    bytes.append(reinterpret_cast<const char*>(body), static_cast<size_t>(bodyLength));
    std::free(body);
    if (buffer != nullptr && bufferLength != nullptr) {
      *buffer = static_cast<unsigned char*>(std::malloc(bytes.size()));
      if (*buffer == nullptr) return Qycore::eInvalidInput;
      std::memcpy(*buffer, bytes.data(), bytes.size());
      *bufferLength = static_cast<int32_t>(bytes.size());
      return Qycore::eOk;
    }
    CFile file;
    try {
      if (fileName == nullptr || !file.Open(fileName, CFile::modeCreate | CFile::modeWrite))
        return Qycore::eInvalidInput;
      file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
      file.Close();
    } catch (CFileException* e) {
      e->Delete();
      file.Abort();
      return Qycore::eInvalidInput;
    }
    return Qycore::eOk;
  }
  void Reserved() override {}
  bool IsHavePassword(const wchar_t*) override { return false; }
};

FileModule g_module;

}  // namespace

KV_MODULE_EXPORT bool Init() {
  IKvFile::Init(&g_module);
  return true;
}

KV_MODULE_EXPORT void Uninit() { IKvFile::Uinit(); }
