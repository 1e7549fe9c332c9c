#pragma once
// The trust check for code that came from outside the program (downloaded plug-in modules):
// a file is trusted only when its SHA-256 digest and its file name stand together on a line of
// the pinned manifest ("<64 hex digits>  <file name>", as sha256sum writes it). The manifest
// counts only when neither it nor its folder can be written by anyone but root (owner root,
// no write for group or others); without such a manifest nothing is trusted.
#include <string>

// The manifest's fixed place.
inline constexpr const char* kWinTrustManifest = "/etc/kvcad/trusted-modules.sha256";

// The lower-case hexadecimal SHA-256 digest of the file's bytes; empty when it cannot be read.
std::string WinFileSha256(const std::string& path);

// Whether the file at the path is trusted now: its digest is computed at every call, so a file
// changed after an earlier check is not trusted on the strength of it.
bool WinIsFileTrusted(const std::string& path);

// Tests name a manifest of their own while the object lives; it counts when its owner is root
// or the running user, with the same rule on write access.
class WinTrustManifestScope {
 public:
  explicit WinTrustManifestScope(const std::string& manifest);
  ~WinTrustManifestScope();
  WinTrustManifestScope(const WinTrustManifestScope&) = delete;
  WinTrustManifestScope& operator=(const WinTrustManifestScope&) = delete;

 private:
  std::string m_previous;
};
