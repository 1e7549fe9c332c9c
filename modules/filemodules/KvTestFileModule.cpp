// The own-format module stand-in: a drawing is a 64-byte head that begins with the UTF-16 text
// "KvDraw File", then a DXF body written and read in memory through the DWG module. It holds no
// DXF codec of its own. A drawing saved with a password is sealed: the head also carries a mark,
// the salt and the nonce, and the body is AES-256-GCM cipher text (its tag last) under a key
// derived from the password's UTF-8 bytes by PBKDF2-HMAC-SHA256. Without the right password such
// a drawing reads nothing.
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "platform/win/AesGcm.h"
#include "platform/win/CFile.h"
#include "platform/win/CodePage.h"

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

// Where the seal lives in the head: after the magic, a mark, then the salt and the nonce.
constexpr size_t kMarkAt = 24;
constexpr char kMark[4] = {'K', 'V', 'S', '1'};
constexpr size_t kSaltAt = 28;
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceAt = 44;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kKeySize = 32;
constexpr int kIterations = 100000;

bool IsSealed(const std::string& bytes) {
  return bytes.size() >= kHead + kTagSize && std::memcmp(bytes.data() + kMarkAt, kMark, 4) == 0;
}

std::string Utf8(const wchar_t* text) { return WinWideToMultiByte(text, CP_UTF8); }

bool DeriveKey(const wchar_t* password, const unsigned char* salt, unsigned char* key) {
  const std::string secret = Utf8(password);
  return PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt,
                           static_cast<int>(kSaltSize), kIterations, EVP_sha256(),
                           static_cast<int>(kKeySize), key) == 1;
}

// One AES-256-GCM pass; `in` and `out` of the same length, the tag read (open) or written (seal).
bool Gcm(bool seal, const unsigned char* key, const unsigned char* nonce, const unsigned char* head,
         const unsigned char* in, size_t length, unsigned char* out, unsigned char* tag) {
  static_assert(kKeySize == kAesGcmKeySize && kNonceSize == kAesGcmNonceSize &&
                kTagSize == kAesGcmTagSize);
  // The head is authenticated too, so that no part of the file can be changed unseen.
  return AesGcm256(seal, key, nonce, head, kHead, in, length, out, tag);
}

// The sealed file of the head and DXF body: false when no randomness or cipher was at hand.
bool Seal(const wchar_t* password, std::string& bytes) {
  std::string head = bytes.substr(0, kHead);
  std::memcpy(head.data() + kMarkAt, kMark, 4);
  auto* salt = reinterpret_cast<unsigned char*>(head.data() + kSaltAt);
  auto* nonce = reinterpret_cast<unsigned char*>(head.data() + kNonceAt);
  if (RAND_bytes(salt, static_cast<int>(kSaltSize)) != 1 ||
      RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1)
    return false;
  unsigned char key[kKeySize];
  if (!DeriveKey(password, salt, key)) return false;
  const size_t length = bytes.size() - kHead;
  std::string sealed = head;
  sealed.resize(kHead + length + kTagSize);
  auto* out = reinterpret_cast<unsigned char*>(sealed.data() + kHead);
  const bool ok =
      Gcm(true, key, nonce, reinterpret_cast<const unsigned char*>(head.data()),
          reinterpret_cast<const unsigned char*>(bytes.data() + kHead), length, out, out + length);
  OPENSSL_cleanse(key, sizeof key);
  if (ok) bytes.swap(sealed);
  return ok;
}

// The DXF body of a sealed file; false (the reason in the error object) without the password
// or with a wrong one, which reads nothing.
bool Open(const wchar_t* password, const std::string& bytes, std::string& body) {
  if (!HasPassword(password)) {
    Kv::ErrObj().Set2(L"图纸已加密，请输入密码");
    return false;
  }
  const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
  unsigned char key[kKeySize];
  if (!DeriveKey(password, head + kSaltAt, key)) return false;
  const size_t length = bytes.size() - kHead - kTagSize;
  body.assign(length, '\0');
  unsigned char tag[kTagSize];
  std::memcpy(tag, bytes.data() + kHead + length, kTagSize);
  const bool ok = Gcm(false, key, head + kNonceAt, head, head + kHead, length,
                      reinterpret_cast<unsigned char*>(body.data()), tag);
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) {
    body.clear();
    Kv::ErrObj().Set2(L"密码错误，图纸不能打开");
  }
  return ok;
}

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
    std::string body;
    if (IsSealed(bytes)) {
      if (!Open(password, bytes, body)) return Qycore::eInvalidInput;
    } else {
      body = bytes.substr(kHead);
    }
    return COdDbOptNew2().readDwgFile(database, fileName, 0x40, true, nullptr, Qycore::kReadAll,
                                      reinterpret_cast<unsigned char*>(body.data()),
                                      static_cast<int32_t>(body.size()), false, nullptr, nullptr);
  }
  ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* password, int,
                     unsigned char** buffer, int32_t* bufferLength, bool) override {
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
    if (HasPassword(password) && !Seal(password, bytes)) return Qycore::eInvalidInput;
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
  bool IsHavePassword(const wchar_t* fileName) override {
    std::string bytes;
    return ReadWhole(fileName, bytes) && IsSealed(bytes);
  }
};

FileModule g_module;

}  // namespace

KV_MODULE_EXPORT bool Init() {
  IKvFile::Init(&g_module);
  return true;
}

KV_MODULE_EXPORT void Uninit() { IKvFile::Uinit(); }
