/*
 * Holds the process's server addresses and options, filled from a fetched JSON document and from
 * the profile. LoadServerConfig applies the document once and stores the addresses it finds in the
 * profile, where the getters look when a field is still empty, also in a later run. Fetches happen
 * outside m_lock; a separate mutex covers the making and deleting of the instance.
 */
#include "cadshell/cloud/KvCADSeverConfig.h"

#include <rapidjson/document.h>

#include <memory>

#include "cadshell/cloud/KvServerConfigFile.h"
#include "platform/win/Profile.h"

namespace {

// A local static is made on first use, so it is ready even for a call made while other global
// objects are being constructed.
std::mutex& InstanceLock() {
  static std::mutex lock;
  return lock;
}

std::unique_ptr<KvCADSeverConfig>& Instance() {
  static std::unique_ptr<KvCADSeverConfig> instance;
  return instance;
}

// The string keys of the configuration file in the order they are applied, with the profile
// value each one is kept in.
struct StringKey {
  const char* key;
  const wchar_t* profileValue;
};
// Values persist under these names between runs: after a rename, what an earlier run stored is no
// longer found.
constexpr const wchar_t* kCloudValue = L"KvCADServerCloudAddress";
constexpr const wchar_t* kUserDataValue = L"KvUserDataServerAddress";
constexpr const wchar_t* kUpFileValue = L"KvUpFileServerAddress";
constexpr const wchar_t* kTzFileValue = L"KvTzFileServerAddress";
constexpr const wchar_t* kTzDownloadValue = L"KvTzFileDownloadServerAddress";

CString ProfileValue(const wchar_t* value) {
  return CString(WinGetProfileString(KvCADSeverConfig::kSection, value, L"").c_str());
}

}  // namespace

KvCADSeverConfig* KvCADSeverConfig::GetInstance() {
  std::lock_guard<std::mutex> hold(InstanceLock());
  if (!Instance()) Instance().reset(new KvCADSeverConfig());
  return Instance().get();
}

// Pointers handed out earlier are invalid after this. A later GetInstance makes a new object that
// may load the configuration again.
void KvCADSeverConfig::DeleteInstance() {
  std::lock_guard<std::mutex> hold(InstanceLock());
  Instance().reset();
}

// Every built-in default is empty (nothing leaves the machine unless a setting names a
// server), so an empty field is looked up in the profile again at the next call.
CString KvCADSeverConfig::ProfileBacked(CString& field, const wchar_t* value) {
  std::lock_guard<std::mutex> hold(m_lock);
  if (field.IsEmpty()) field = ProfileValue(value);
  return field;
}

CString KvCADSeverConfig::GetCloudServerAddress() { return ProfileBacked(m_cloud, kCloudValue); }

CString KvCADSeverConfig::GetUserDataServerAddress() {
  return ProfileBacked(m_userData, kUserDataValue);
}

CString KvCADSeverConfig::GetTzFileServerAddress() { return ProfileBacked(m_tzFile, kTzFileValue); }

CString KvCADSeverConfig::GetTzFileDownloadServerAddress() {
  return ProfileBacked(m_tzDownload, kTzDownloadValue);
}

CString KvCADSeverConfig::GetUpFileServerAddress() {
  {
    // Held for this look only, as the fetch below can take long and would block every other
    // getter.
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_upFile.IsEmpty()) return m_upFile;
  }
  CString address = ProfileValue(kUpFileValue);
  if (address.IsEmpty()) {
    rapidjson::Document document;
    if (KvServerConfigFile::Fetch(document)) {
      address = KvServerConfigFile::StringMember(document, "upfileServe").c_str();
      // Kept for the next run, which then finds the address without a fetch.
      if (!address.IsEmpty()) WinWriteProfileString(kSection, kUpFileValue, address.GetString());
    }
  }
  std::lock_guard<std::mutex> hold(m_lock);
  m_upFile = address;
  return m_upFile;
}

bool KvCADSeverConfig::LoadServerConfig(const std::atomic<bool>* stop) {
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_loaded) return !m_cloud.IsEmpty();
    // Set before the fetch, so a failed fetch is not repeated and a second caller returns at once
    // instead of waiting for the first.
    m_loaded = true;
  }
  rapidjson::Document document;
  if (!KvServerConfigFile::Fetch(document, stop)) return false;
  static const StringKey kKeys[] = {{"KvCADServerCloud", kCloudValue},
                                    {"KvUserDataServer", kUserDataValue},
                                    {"upfileServe", kUpFileValue},
                                    {"tzfileServe", kTzFileValue},
                                    {"tzdownloadfileServe", kTzDownloadValue}};
  // Runs parallel to kKeys: index 2 is "upfileServe" there and m_upFile here. A new key needs its
  // entry at the same position in both.
  CString* fields[] = {&m_cloud, &m_userData, &m_upFile, &m_tzFile, &m_tzDownload};
  std::lock_guard<std::mutex> hold(m_lock);
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    const std::wstring value = KvServerConfigFile::StringMember(document, kKeys[i].key);
    // A missing or empty entry leaves the field and the profile value as they were.
    if (value.empty()) continue;
    *fields[i] = value.c_str();
    WinWriteProfileString(kSection, kKeys[i].profileValue, value);
  }
  // Only a JSON boolean counts: "KvDebug": 1 is ignored. A size that is not an integer likewise
  // leaves the default.
  const auto debug = document.FindMember("KvDebug");
  if (debug != document.MemberEnd() && debug->value.IsBool()) m_debug = debug->value.GetBool();
  const auto size = document.FindMember("MaxSendFileSizeKb");
  if (size != document.MemberEnd() && size->value.IsInt())
    m_maxSendFileSizeKb = size->value.GetInt();
  return !m_cloud.IsEmpty();
}

bool KvCADSeverConfig::IsDebug() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_debug;
}

int KvCADSeverConfig::GetMaxSendFileSizeKb() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_maxSendFileSizeKb;
}
