#include "platform/win/WinDataProtection.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

#include "platform/win/AesGcm.h"
#include "platform/win/Profile.h"

namespace {

constexpr char kMagic[5] = {'K', 'V', 'D', 'P', '1'};
constexpr size_t kMagicSize = sizeof kMagic;
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

std::mutex& KeyLock() {
  static std::mutex lock;
  return lock;
}

// A key file counts only when it is this user's own regular file that nobody else may read or
// write.
bool ReadKey(const std::string& path, unsigned char* key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::getuid() &&
            (info.st_mode & 077) == 0 && info.st_size == static_cast<off_t>(kKeySize);
  if (ok) ok = ::read(fd, key, kKeySize) == static_cast<ssize_t>(kKeySize);
  ::close(fd);
  return ok;
}

bool MakeKey(const std::string& path, unsigned char* key) {
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0) (void)::mkdir(path.substr(0, slash).c_str(), 0700);
  if (RAND_bytes(key, static_cast<int>(kKeySize)) != 1) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = ::write(fd, key, kKeySize) == static_cast<ssize_t>(kKeySize);
  ::close(fd);
  if (!ok) ::unlink(path.c_str());
  return ok;
}

// The user's key; made when there is no key file yet. A key file that is there but does not
// count is never replaced: what it protected would be lost.
bool UserKey(bool make, unsigned char* key) {
  std::lock_guard<std::mutex> guard(KeyLock());
  const std::string path = WinDataProtectionKeyPath();
  if (ReadKey(path, key)) return true;
  struct stat info {};
  if (!make || ::lstat(path.c_str(), &info) == 0) return false;
  return MakeKey(path, key);
}

// The magic is authenticated with the bytes.
bool Gcm(bool seal, const unsigned char* key, const unsigned char* nonce, const unsigned char* in,
         size_t length, unsigned char* out, unsigned char* tag) {
  static_assert(kKeySize == kAesGcmKeySize && kNonceSize == kAesGcmNonceSize &&
                kTagSize == kAesGcmTagSize);
  return AesGcm256(seal, key, nonce, reinterpret_cast<const unsigned char*>(kMagic), kMagicSize, in,
                   length, out, tag);
}

}  // namespace

std::string WinDataProtectionKeyPath() {
  const std::string profile = WinProfilePath();
  const size_t slash = profile.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : profile.substr(0, slash);
  return folder + "/dataprotection.key";
}

bool WinProtectData(const std::string& plain, std::string& blob) {
  blob.clear();
  unsigned char key[kKeySize];
  if (!UserKey(true, key)) return false;
  std::string sealed(kMagic, kMagicSize);
  sealed.resize(kMagicSize + kNonceSize + plain.size() + kTagSize);
  auto* nonce = reinterpret_cast<unsigned char*>(sealed.data() + kMagicSize);
  bool ok = RAND_bytes(nonce, static_cast<int>(kNonceSize)) == 1;
  unsigned char* out = nonce + kNonceSize;
  if (ok)
    ok = Gcm(true, key, nonce, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
             out, out + plain.size());
  OPENSSL_cleanse(key, sizeof key);
  if (ok) blob.swap(sealed);
  return ok;
}

bool WinUnprotectData(const std::string& blob, std::string& plain) {
  plain.clear();
  if (blob.size() < kMagicSize + kNonceSize + kTagSize ||
      std::memcmp(blob.data(), kMagic, kMagicSize) != 0)
    return false;
  unsigned char key[kKeySize];
  if (!UserKey(false, key)) return false;
  const size_t length = blob.size() - kMagicSize - kNonceSize - kTagSize;
  const auto* nonce = reinterpret_cast<const unsigned char*>(blob.data() + kMagicSize);
  unsigned char tag[kTagSize];
  std::memcpy(tag, nonce + kNonceSize + length, kTagSize);
  std::string opened(length, '\0');
  const bool ok = Gcm(false, key, nonce, nonce + kNonceSize, length,
                      reinterpret_cast<unsigned char*>(opened.data()), tag);
  OPENSSL_cleanse(key, sizeof key);
  if (ok) plain.swap(opened);
  return ok;
}
