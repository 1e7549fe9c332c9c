#pragma once
// The addresses of the cloud services the desktop program talks to, and two options the service
// side may change without a release (a debug switch, the largest drawing sent to the cloud).
// Each address comes from the configuration file loaded in this run, else the profile, else a
// built-in default; the defaults and the configuration file's own address are empty, so that
// nothing leaves the machine until a setting names a server. One instance per process; every
// field is read and written under one mutex, never held across a network request.
#include <atomic>
#include <mutex>
#include <string>

#include "platform/win/CString.h"

class KvCADSeverConfig {
 public:
  // The one instance, made on the first call (from any thread).
  static KvCADSeverConfig* GetInstance();
  // The application's exit step.
  static void DeleteInstance();

  CString GetCloudServerAddress();
  CString GetUserDataServerAddress();
  CString GetTzFileServerAddress();
  CString GetTzFileDownloadServerAddress();
  // May fetch the configuration file itself when neither this run nor the profile has one.
  CString GetUpFileServerAddress();

  // Fetches and applies the configuration file, once per run: false when the file was not
  // usable on this call, else whether the cloud server address is set. A later call fetches
  // nothing and answers whether the cloud server address is set.
  // The stop flag, when given, ends the fetch early (the program is closing).
  bool LoadServerConfig(const std::atomic<bool>* stop = nullptr);
  bool IsDebug();
  int GetMaxSendFileSizeKb();

  // The profile section, its values, and the configuration file's address setting.
  static constexpr const wchar_t* kSection = L"_CadShellEntity";
  static constexpr const wchar_t* kConfigFileAddressValue = L"KvConfigFileAddress";
  static constexpr int kDefaultMaxSendFileSizeKb = 10240;

 private:
  KvCADSeverConfig() = default;
  CString ProfileBacked(CString& field, const wchar_t* value);

  std::mutex m_lock;
  CString m_cloud;
  CString m_upFile;
  CString m_tzFile;
  CString m_tzDownload;
  CString m_userData;
  bool m_loaded = false;
  bool m_debug = false;
  int m_maxSendFileSizeKb = kDefaultMaxSendFileSizeKb;
};
