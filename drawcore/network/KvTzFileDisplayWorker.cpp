#include "drawcore/network/KvTzFileDisplayWorker.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "base/core/KvFilePath.h"
#include "drawcore/core/KvTzFileDisplay.h"
#include "drawcore/network/KvServerDesWriteFile.h"
#include "drawcore/network/KvTzServiceTransfer.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/Format.h"

namespace {

constexpr int kRecordWaitMs = 100;
constexpr int kPackageWaitMs = 200;
// Event types: the end of a worker, the start of the upload and of the download.
constexpr int kEnd = 1;
constexpr int kUploadStarts = 4;
constexpr int kDownloadStarts = 5;

std::mutex& EncipherLock() {
  static std::mutex lock;
  return lock;
}

// The service deciphers the parameters with the server key of the control's cipher, which the
// workers use unless a test installs another.
bool ServerEncipher(const std::string& parameters, std::string& hex) {
  CStringA out;
  if (!KvServerDesWriteFile::EncryptToHex(CStringA(parameters.c_str()), out)) return false;
  hex.assign(out.GetString(), static_cast<size_t>(out.GetLength()));
  return true;
}

std::string& ResultFolderSetting() {
  static std::string folder;
  return folder;
}

KvTzFileDisplayWorker::Encipher& SharedEncipher() {
  static KvTzFileDisplayWorker::Encipher encipher = ServerEncipher;
  return encipher;
}

// A member counts only with the type the service gives it.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  const auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

bool ParseJson(const std::string& text, rapidjson::Document& json) {
  json.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(text.data(),
                                                                                     text.size());
  return !json.HasParseError();
}

bool IntIs(const rapidjson::Value& object, const char* name, int value) {
  const rapidjson::Value* member = Member(object, name);
  return member != nullptr && member->IsInt() && member->GetInt() == value;
}

// The package key names files and an address: only a digest's letters are taken.
bool IsDigest(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c));
         });
}

uintmax_t SizeOf(const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

KvTzFileDisplayWorker::KvTzFileDisplayWorker(KvTzFileDisplayThreadPool& pool, const CString& path,
                                             HWND window)
    : m_pool(pool), m_path(path), m_window(window), m_folder(Kv::GetKvTzTmpFileDir().GetString()) {}

void KvTzFileDisplayWorker::SetResultFolder(const std::string& folder) {
  std::lock_guard<std::mutex> hold(EncipherLock());
  ResultFolderSetting() = folder;
}

std::string KvTzFileDisplayWorker::ResultFolder() {
  std::lock_guard<std::mutex> hold(EncipherLock());
  std::string folder = ResultFolderSetting().empty() ? WinTempFolder() : ResultFolderSetting();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

void KvTzFileDisplayWorker::SetEncipher(Encipher encipher) {
  std::lock_guard<std::mutex> hold(EncipherLock());
  SharedEncipher() = encipher ? std::move(encipher) : Encipher(ServerEncipher);
}

int KvTzFileDisplayWorker::End(int code, int result) const {
  Kv::convertTzEvent(m_window, kEnd, code);
  return result;
}

bool KvTzFileDisplayWorker::Stopped() const { return m_pool.IsStopped(); }

bool KvTzFileDisplayWorker::StopWithEvent() const {
  if (!Stopped()) return false;
  End(4, -1);
  return true;
}

std::string KvTzFileDisplayWorker::File(const std::string& name) const {
  return m_folder + "/" + name;
}

std::string KvTzFileDisplayWorker::ProcessServer() { return Narrow(Kv::GetProcessTzServer()); }

std::string KvTzFileDisplayWorker::DownloadServer() {
  const std::string server = Narrow(Kv::GetDownloadTzServer());
  return server.empty() ? ProcessServer() : server;
}

int KvTzFileDisplayWorker::Run() {
  if (Stopped()) return -1;
  // The drawing-file module names the record by the path's digest in code page 936, whatever
  // the ANSI code page is.
  const std::string pathBytes =
      WinWideToMultiByte(std::wstring_view(m_path.GetString(), m_path.GetLength()), 936);
  const std::string record = File("kvtzpath_" + KvT::getMd5(pathBytes) + ".json");
  while (!Exists(record)) {
    Sleep(kRecordWaitMs);
    if (Stopped()) return -1;
  }
  const std::string content = KvT::getFileData(record);
  if (content.empty()) return End(6, 2);
  rapidjson::Document json;
  if (!ParseJson(content, json)) return End(7, 3);
  const rapidjson::Value* md5 = Member(json, "filemd5");
  if (md5 == nullptr || !md5->IsString()) return End(8, 4);
  const std::string key(md5->GetString(), md5->GetStringLength());
  if (!IsDigest(key)) return End(8, 4);
  const std::string result = ResultFolder() + "/kvtz_" + key + ".result";
  if (SizeOf(result) == 0) {
    if (const int failed = WaitForPackage(key)) return failed;
    if (const int failed = AskAndUpload(key)) return failed;
    if (StopWithEvent()) return -1;
    Kv::convertTzEvent(m_window, kDownloadStarts, 0);
    const std::string address = DownloadServer() + "/file/" + key + ".result.dwg";
    if (DownloadServer().empty() ||
        !KvTzServiceTransfer::Download(address, result, [this] { return Stopped(); }))
      return End(16, -1);
  }
  End(15, 0);
  if (::IsWindow(m_window)) {
    if (Stopped()) return -1;
    ::PostMessage(m_window, kConvertedMessage, 0, 0);
  }
  return 0;
}

int KvTzFileDisplayWorker::WaitForPackage(const std::string& key) const {
  const std::string package = File("kvtz_" + key + ".7z");
  const std::string status = File("kvtz_" + key + ".json");
  bool statusRead = false;
  for (;;) {
    if (StopWithEvent()) return -1;
    if (SizeOf(package) > 0) return 0;
    if (!statusRead && Exists(status)) {
      statusRead = true;
      rapidjson::Document json;
      if (ParseJson(KvT::getFileData(status), json)) {
        const rapidjson::Value* tz = Member(json, "isHaveTzEntity");
        if (tz != nullptr && tz->IsBool() && !tz->GetBool()) return End(2, 9);
        const rapidjson::Value* failed = Member(json, "saveFileFailed");
        if (failed != nullptr && failed->IsBool() && failed->GetBool()) return End(3, 10);
      }
    }
    Sleep(kPackageWaitMs);
  }
}

int KvTzFileDisplayWorker::AskAndUpload(const std::string& key) const {
  int major = 0;
  int minor = 0;
  Kv::GetBulidVersion(major, minor);
  const std::string parameters =
      WinFormatC("{\"c\":%d,\"d\":%d,\"e\":%d,\"md5\":\"%s\",\"buildname\":\"%s\"}", major, minor,
                 1, key.c_str(), "KvCAD60");
  std::string hex;
  {
    std::lock_guard<std::mutex> hold(EncipherLock());
    const Encipher& encipher = SharedEncipher();
    if (!encipher || !encipher(parameters, hex) || hex.empty()) return End(9, 5);
  }
  const std::string body =
      WinFormatC("{\"param\":\"%s\",\"md5\":\"%s\"}", hex.c_str(), key.c_str());
  if (StopWithEvent()) return -1;
  // No service named: nothing goes out.
  const std::string server = DownloadServer();
  std::string reply;
  if (server.empty() || !KvTzServiceTransfer::PostJson(server + "/kvapp_uptzfile_fileisexits", body,
                                                       reply, [this] { return Stopped(); }))
    return End(17, 6);
  rapidjson::Document json;
  if (!ParseJson(reply, json)) return End(18, 7);
  if (IntIs(json, "fileisexist", 1)) return 0;
  return Upload(body, key);
}

int KvTzFileDisplayWorker::Upload(const std::string& body, const std::string& key) const {
  const std::string server = ProcessServer();
  if (StopWithEvent()) return -1;
  Kv::convertTzEvent(m_window, kUploadStarts, 0);
  std::string result;
  if (server.empty() ||
      !KvTzServiceTransfer::Upload(server + "/kvapp_uptzfile", File("kvtz_" + key + ".7z"),
                                   "senddata", body, result, [this] { return Stopped(); }))
    return End(10, 6);
  rapidjson::Document json;
  if (!ParseJson(result, json)) return End(11, 7);
  const rapidjson::Value* rsp = Member(json, "rsp");
  if (rsp == nullptr || !rsp->IsString() || rsp->GetStringLength() == 0) return End(12, 8);
  // The service writes its reply with single quotes.
  std::string text(rsp->GetString(), rsp->GetStringLength());
  std::replace(text.begin(), text.end(), '\'', '"');
  rapidjson::Document answer;
  if (!ParseJson(text, answer)) return End(13, 12);
  if (!IntIs(answer, "code", 0)) return End(14, 13);
  return 0;
}

bool KvStartTzFileDisplay(KvTzFileDisplayThreadPool& pool, const CString& path, HWND window) {
  return pool.Start([&pool, path, window] {
    KvTzFileDisplayWorker worker(pool, path, window);
    return worker.Run();
  });
}
