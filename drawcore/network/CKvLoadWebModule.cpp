#include "drawcore/network/CKvLoadWebModule.h"

#include <curl/curl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/Format.h"
#include "platform/win/Trust.h"

namespace {

constexpr long kConnectSeconds = 10;
constexpr long kStallSeconds = 30;

struct TestSettings {
  std::mutex lock;
  std::string authorities;
  std::string temporary;
};

TestSettings& Settings() {
  static TestSettings settings;
  return settings;
}

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

bool IsHttps(const std::string& url) {
  static constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
  return true;
}

// A name that stays one entry of its folder.
bool IsPlainName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// A folder of the user's own: made with mode 0700, or found as a real folder of the user's
// that no one else may enter.
bool OwnFolder(const std::string& folder) {
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The user's cache folder below the temporary folder; empty when there is none.
std::string CacheRoot() {
  std::string temporary;
  {
    std::lock_guard<std::mutex> hold(Settings().lock);
    temporary = Settings().temporary;
  }
  if (temporary.empty()) temporary = WinTempFolder();
  if (temporary.empty()) return std::string();
  if (temporary.back() != '/') temporary += '/';
  const std::string root = temporary + "kvwebmodule-" + std::to_string(::geteuid());
  return OwnFolder(root) ? root : std::string();
}

size_t WriteFile(char* bytes, size_t size, size_t count, void* file) {
  return std::fwrite(bytes, 1, size * count, static_cast<FILE*>(file));
}

// Fetches the https address into a temporary name beside the target and renames it into place
// after a whole answer with status 200.
bool Download(const std::string& url, const std::string& target) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
  std::string temporary = target + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return false;
  FILE* file = ::fdopen(descriptor, "wb");
  if (file == nullptr) {
    ::close(descriptor);
    std::remove(temporary.c_str());
    return false;
  }
  std::string authorities;
  {
    std::lock_guard<std::mutex> hold(Settings().lock);
    authorities = Settings().authorities;
  }
  bool done = false;
  if (std::unique_ptr<CURL, void (*)(CURL*)> easy(curl_easy_init(), &curl_easy_cleanup); easy) {
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authorities.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, authorities.c_str());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteFile);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, file);
    long status = 0;
    done = curl_easy_perform(h) == CURLE_OK &&
           curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  }
  done = std::fclose(file) == 0 && done;
  if (done && std::rename(temporary.c_str(), target.c_str()) == 0) return true;
  std::remove(temporary.c_str());
  return false;
}

void Say(const TCHAR* format, const std::string& what) {
  CString line;
  line.Format(format, CString(what.c_str()).GetString());
  OutputDebugString(line.GetString());
}

}  // namespace

bool CKvLoadWebModule::Load(const CString& address, const CString& version) {
  std::string url = Narrow(address);
  if (url.find('.') == std::string::npos) url = Narrow(Kv::CompleteModuleName(address));
  const size_t slash = url.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string name = url.substr(slash + 1);
  const std::string versionText = Narrow(version);
  if (name.empty() || !IsPlainName(name) || !IsPlainName(versionText)) return false;
  // Code is fetched only from a server that proved who it is.
  if (!IsHttps(url)) {
    Say(_T("\n CKvLoadWebModule 下载:%s失败"), url);
    return false;
  }
  int major = 50;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  const std::string root = CacheRoot();
  if (root.empty()) return false;
  const std::string folder =
      root + "/" + name + "#" + WinFormatC("%d%d", major, minor) + "#" + versionText;
  const std::string local = folder + "/" + name;
  if (!PathFileExistsA(local.c_str())) {
    if (!OwnFolder(folder)) return false;
    if (!Download(url, local)) {
      Say(_T("\n CKvLoadWebModule 下载:%s失败"), url);
      return false;
    }
  }
  // Checked at every load: the copy in the cache may have changed since it came.
  if (!WinIsFileTrusted(local)) {
    std::remove(local.c_str());
    Say(_T("\n CKvLoadWebModule 加载:%s失败"), local);
    return false;
  }
  const bool loaded = Kv::qyrxLoadModule(CString(local.c_str()), false, false);
  Say(loaded ? _T("\n CKvLoadWebModule 加载:%s成功") : _T("\n CKvLoadWebModule 加载:%s失败"),
      local);
  return loaded;
}

void CKvLoadWebModule::SetCertificateAuthoritiesForTest(const std::string& file) {
  std::lock_guard<std::mutex> hold(Settings().lock);
  Settings().authorities = file;
}

void CKvLoadWebModule::SetTemporaryFolderForTest(const std::string& folder) {
  std::lock_guard<std::mutex> hold(Settings().lock);
  Settings().temporary = folder;
}
