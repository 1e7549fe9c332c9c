#pragma once
// The recorder of usage statistics: drawings opened with their sizes, features used with their
// durations, the run time, the system and the machine. At the end of a run the record becomes one
// JSON text written to a file in the temporary folder; the next start posts that file to the
// user-data server and deletes it. The recording switch is off after creation and nothing in the
// program sets it on; while it is off only the log lines are written, and the machine's
// identifier is not computed at all (it is taken when the switch goes on).
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/CString.h"

class KvCADUsersData {
 public:
  static KvCADUsersData* GetInstance();
  static void DeleteInstance();

  void SetRecording(bool on);
  bool IsRecording();

  // The current feature ends and the named one begins (an empty name only ends it).
  void AddFeature(const CString& name);
  void AddOpenFile(const CString& path);
  // Builds the JSON text of the run; the text stays empty while recording is off.
  void MakeJson();
  std::string GetJson();
  // Posts the previous run's statistics file to the user-data server; the file goes only once
  // the post succeeded. The stop flag, when given, ends the post early.
  void UploadUsersData(const std::atomic<bool>* stop = nullptr);
  // Writes the JSON text into the statistics file in place of the old one, while recording
  // and when there is a text (the main frame's close).
  bool WriteUsersDataFile();

  static CString GetUsersDataFilePath();
  static void DeleteUsersDataFile();
  // The machine: disk sizes and system version, else the interfaces' hardware addresses.
  static CString GetMachineId();
  static std::string GetWindowsName();
  static bool GetDiskSizeId(CString& id);
  static std::vector<CString> GetMacByAdapters();
  static std::vector<CString> GetMacByNetbios();

  CString GetBuildText() const { return m_build; }
  CString GetMachineIdText();

 private:
  KvCADUsersData();
  using Clock = std::chrono::steady_clock;
  void AddFeatureLocked(const CString& name);

  std::mutex m_lock;
  bool m_recording = false;
  std::string m_systemName;
  int m_programKind = 2;
  Clock::time_point m_start;
  Clock::time_point m_featureStart;
  CString m_build;
  CString m_machineId;
  bool m_machineIdTaken = false;
  CString m_currentFeature;
  std::vector<std::pair<CString, double>> m_features;
  std::vector<std::pair<CString, double>> m_openFiles;
  std::set<CString> m_ignored;
  std::string m_json;
};
