/*
 * Looks up a file's SHA-256 digest and bare name in a manifest and reports whether one line holds
 * both. WinIsFileTrusted reads the manifest first and hashes the file only if there is text to
 * compare with. A wrong owner, a file that cannot be opened or a failed digest turns into an empty
 * string, which ends in false. WinTrustManifestScope swaps the manifest's path, which is shared by
 * all threads and guarded by TrustLock.
 */
#include "platform/win/Trust.h"

#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>

namespace {

std::mutex& TrustLock() {
  static std::mutex lock;
  return lock;
}

// The manifest a test named; empty for the fixed one.
std::string& TestManifest() {
  static std::string path;
  return path;
}

bool OwnedSafely(const std::string& path, bool testOwner) {
  struct stat info {};
  // stat follows symbolic links, so the owner and mode are those of the file a link leads to.
  if (::stat(path.c_str(), &info) != 0) return false;
  const bool owner = info.st_uid == 0 || (testOwner && info.st_uid == ::geteuid());
  return owner && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The folder is checked as well because whoever can write to it can put another file in the
// manifest's place. "/a" gives "/", and "a" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The manifest's text when it counts; empty otherwise.
std::string ManifestText() {
  std::string path;
  {
    std::lock_guard<std::mutex> hold(TrustLock());
    // Only the copy of the path needs the lock; the file is read after its release.
    path = TestManifest();
  }
  const bool test = !path.empty();
  if (!test) path = kWinTrustManifest;
  if (!OwnedSafely(path, test) || !OwnedSafely(FolderOf(path), test)) return std::string();
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string WinFileSha256(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::string();
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
    return std::string();
  unsigned char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (EVP_DigestUpdate(context.get(), buffer, n) != 1) return std::string();
  }
  // fread returns 0 at the end and on an error alike; without this test a half-read file would
  // yield a digest of its first part.
  if (std::ferror(file.get())) return std::string();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::string();
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

bool WinIsFileTrusted(const std::string& path) {
  const std::string manifest = ManifestText();
  if (manifest.empty()) return false;
  const std::string digest = WinFileSha256(path);
  if (digest.size() != 64) return false;
  const std::string name = NameOf(path);
  std::istringstream lines(manifest);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // 64 digits, a space and at least one more character make 66. The comparison is exact, so a
    // digest in capitals does not match.
    if (line.size() < 66 || line.compare(0, 64, digest) != 0 || line[64] != ' ') continue;
    // sha256sum marks binary reads with "*" before the name.
    size_t at = 65;
    if (at < line.size() && (line[at] == ' ' || line[at] == '*')) ++at;
    if (line.substr(at) == name) return true;
  }
  return false;
}

WinTrustManifestScope::WinTrustManifestScope(const std::string& manifest) {
  std::lock_guard<std::mutex> hold(TrustLock());
  // Each scope puts back the path it found, so nested scopes must end in reverse order. An empty
  // path selects the fixed manifest.
  m_previous = std::exchange(TestManifest(), manifest);
}

WinTrustManifestScope::~WinTrustManifestScope() {
  std::lock_guard<std::mutex> hold(TrustLock());
  TestManifest() = std::move(m_previous);
}
