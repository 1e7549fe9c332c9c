#include "cadshell/cloud/KvCADUsersData.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCURL.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/Random.h"
#include "platform/win/WinPath.h"

namespace {

std::mutex& InstanceLock() {
  static std::mutex lock;
  return lock;
}

std::unique_ptr<KvCADUsersData>& Instance() {
  static std::unique_ptr<KvCADUsersData> instance;
  return instance;
}

// Wide text in UTF-8 by way of the ANSI code page: characters outside it do not survive.
std::string Utf8(const CString& text) {
  const std::string ansi = WinWideToMultiByte(text.GetString(), CP_ACP);
  return WinWideToMultiByte(WinMultiByteToWide(ansi, CP_ACP), CP_UTF8);
}

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

double Seconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration<double>(span).count();
}

void WriteString(rapidjson::Writer<rapidjson::StringBuffer>& writer, const std::string& text) {
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

}  // namespace

KvCADUsersData* KvCADUsersData::GetInstance() {
  std::lock_guard<std::mutex> hold(InstanceLock());
  if (!Instance()) Instance().reset(new KvCADUsersData());
  return Instance().get();
}

void KvCADUsersData::DeleteInstance() {
  std::lock_guard<std::mutex> hold(InstanceLock());
  Instance().reset();
}

KvCADUsersData::KvCADUsersData() : m_start(Clock::now()), m_featureStart(m_start) {
  int version = 0;
  int build = 0;
  KvDraw::GetBulidVersion(version, build);
  m_build.Format(L"%d.%d", version, build);
  m_ignored.insert(Lower(L"IntelliSel"));
  m_ignored.insert(Lower(L"ZoomR"));
}

void KvCADUsersData::SetRecording(bool on) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_recording = on;
  // The machine is looked at only once something is recorded.
  if (on && !m_machineIdTaken) {
    m_machineId = GetMachineId();
    m_machineIdTaken = true;
  }
}

bool KvCADUsersData::IsRecording() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_recording;
}

CString KvCADUsersData::GetMachineIdText() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_machineId;
}

void KvCADUsersData::AddFeature(const CString& name) {
  KvDraw::WriteLogNew(name, "Fectures");
  std::lock_guard<std::mutex> hold(m_lock);
  if (m_recording) AddFeatureLocked(name);
}

void KvCADUsersData::AddFeatureLocked(const CString& name) {
  if (m_ignored.count(Lower(name)) != 0) return;
  const Clock::time_point now = Clock::now();
  if (!m_currentFeature.IsEmpty())
    m_features.emplace_back(m_currentFeature, Seconds(now - m_featureStart));
  m_currentFeature = name;
  m_featureStart = now;
}

void KvCADUsersData::AddOpenFile(const CString& path) {
  KvDraw::WriteLogNew(path, "KvCADUsersData::AddOpenFile");
  std::lock_guard<std::mutex> hold(m_lock);
  if (!m_recording) return;
  std::error_code error;
  const auto bytes = std::filesystem::file_size(WinNativePath(path.GetString()), error);
  if (error) return;
  const std::wstring full = path.GetString();
  const size_t slash = full.find_last_of(L"\\/");
  const CString name = full.substr(slash == std::wstring::npos ? 0 : slash + 1).c_str();
  m_openFiles.emplace_back(name, static_cast<double>(bytes) / (1 << 20));
}

void KvCADUsersData::MakeJson() {
  std::lock_guard<std::mutex> hold(m_lock);
  if (!m_recording) return;
  AddFeatureLocked(CString());
  m_systemName = GetWindowsName();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("SysVersion");
  WriteString(writer, m_systemName);
  writer.Key("ProgramByte");
  writer.Int(m_programKind);
  writer.Key("RunTime");
  writer.Int64(static_cast<int64_t>(Seconds(Clock::now() - m_start)));
  writer.Key("BulidVersion");
  WriteString(writer, Utf8(m_build));
  writer.Key("UserId");
  WriteString(writer, Utf8(m_machineId));
  WinSrand(static_cast<unsigned int>(std::time(nullptr)));
  writer.Key("Rand");
  writer.Int(WinRand());
  writer.Key("OpenFile");
  writer.StartArray();
  for (const auto& [name, megabytes] : m_openFiles) {
    writer.StartObject();
    writer.Key("Name");
    WriteString(writer, Utf8(name));
    writer.Key("Size");
    writer.Int64(static_cast<int64_t>(megabytes * 1024));
    writer.EndObject();
  }
  writer.EndArray();
  writer.Key("Features");
  writer.StartArray();
  for (const auto& [name, seconds] : m_features) {
    writer.StartObject();
    writer.Key("F");
    WriteString(writer, Utf8(name));
    writer.Key("T");
    writer.Int64(static_cast<int64_t>(seconds));
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  m_json.assign(buffer.GetString(), buffer.GetSize());
}

std::string KvCADUsersData::GetJson() {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_json;
}

bool KvCADUsersData::WriteUsersDataFile() {
  const std::string json = GetJson();
  if (!IsRecording() || json.empty()) return false;
  // The write replaces the old file only once every byte is written.
  return KvDraw::WriteTextFile(GetUsersDataFilePath(), json);
}

void KvCADUsersData::UploadUsersData(const std::atomic<bool>* stop) {
  if (!IsRecording()) return;
  const std::string json = KvDraw::ReadTextFile(GetUsersDataFilePath());
  if (json.empty()) return;
  const CString address = KvCADSeverConfig::GetInstance()->GetUserDataServerAddress();
  if (address.IsEmpty()) return;
  std::string answer;
  if (KvCURL::PostJson(WinWideToMultiByte(address.GetString(), CP_UTF8), json, answer, stop))
    DeleteUsersDataFile();
}

CString KvCADUsersData::GetUsersDataFilePath() {
  const std::string folder = WinTempFolder();
  if (folder.empty()) return CString();
  return CString(WinWidePath(folder + "__kvtmp.json").c_str());
}

void KvCADUsersData::DeleteUsersDataFile() {
  const CString path = GetUsersDataFilePath();
  if (path.IsEmpty()) return;
  std::error_code error;
  std::filesystem::remove(WinNativePath(path.GetString()), error);
}
