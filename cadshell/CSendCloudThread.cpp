/*
 * Carries the upload's worker thread and the state it shares with the dialog and the browser's
 * replies. Start launches Run, which uploads, removes the temporary files and then publishes the
 * result; others read it through getters that copy under m_lock. The reply handlers store an
 * answer first and then call PostReply, which releases the worker from WaitReply. The wait has a
 * mutex of its own, m_replyLock, so a waiting worker does not block the getters. RequestStop uses
 * the same wake-up, so a stop need not sit out the reply timeout.
 */
#include "cadshell/CSendCloudThread.h"

#include <rapidjson/document.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>

#include "cadshell/KvSendCloudBrowserPage.h"
#include "platform/win/CodePage.h"
#include "platform/win/Registry.h"

namespace {

// A function-local mutex is built at its first use, so it is ready even for a call made while
// other statics are still being initialised.
std::mutex& PageLock() {
  static std::mutex lock;
  return lock;
}
IKvSendCloudPage* s_page = &KvSendCloudBrowserPage::Instance();
// Atomic because it can be set on one thread while a worker reads it on another.
std::atomic<int> s_replyTimeoutMs{30000};

constexpr DWORD kExpandText = 2;  // REG_EXPAND_SZ
constexpr DWORD kMostProgressBytes = 520;

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

// The reply's "code" (-1 when the text is no JSON object with an integer code).
int ReplyCode(const rapidjson::Document& document) {
  // The type is checked as well as the name: {"code":0} gives 0, while {"code":"0"} gives -1 and
  // so counts as a failure.
  if (document.HasParseError() || !document.IsObject()) return -1;
  const auto code = document.FindMember("code");
  return code != document.MemberEnd() && code->value.IsInt() ? code->value.GetInt() : -1;
}

std::string StringMember(const rapidjson::Document& document, const char* key) {
  if (document.HasParseError() || !document.IsObject()) return std::string();
  const auto found = document.FindMember(key);
  if (found == document.MemberEnd() || !found->value.IsString()) return std::string();
  return std::string(found->value.GetString(), found->value.GetStringLength());
}

int IntMember(const rapidjson::Document& document, const char* key, int fallback) {
  // Unlike StringMember this does not check the document: the caller must have made sure that it
  // parsed to an object, since FindMember may be used on objects only.
  const auto found = document.FindMember(key);
  return found != document.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : fallback;
}

}  // namespace

CSendCloudThread::CSendCloudThread(const CString& sourcePath, const CString& hashPath,
                                   const CString& fileName, const CString& filePathId,
                                   const CString& tzDataPath)
    : m_sourcePath(sourcePath),
      m_hashPath(hashPath),
      m_fileName(fileName),
      m_filePathId(filePathId),
      m_tzDataPath(tzDataPath) {}

// Destroying a std::thread that is still joinable ends the program, so the worker is awaited here.
// No stop is requested: an upload under way is waited out.
CSendCloudThread::~CSendCloudThread() { Join(); }

void CSendCloudThread::SetPage(IKvSendCloudPage* page) {
  // The lock guards the pointer, not the page behind it. The page is not owned here and has to
  // outlive whoever got it from GetPage.
  std::lock_guard<std::mutex> guard(PageLock());
  s_page = page;
}

IKvSendCloudPage* CSendCloudThread::GetPage() {
  std::lock_guard<std::mutex> guard(PageLock());
  return s_page;
}

void CSendCloudThread::SetReplyTimeoutMs(int milliseconds) { s_replyTimeoutMs = milliseconds; }
int CSendCloudThread::GetReplyTimeoutMs() { return s_replyTimeoutMs; }

void CSendCloudThread::SetBatch(bool batchMode, int dwgType, bool share, bool uploadSource) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_batchMode = batchMode;
  m_dwgType = dwgType;
  m_share = share;
  m_uploadSource = uploadSource;
}

bool CSendCloudThread::Start() {
  // A worker that has finished but was not joined is still joinable, so a second Start fails until
  // Join was called.
  if (m_worker.joinable()) return false;
  std::promise<void> running;
  std::future<void> started = running.get_future();
  // The promise goes with the worker, so that nothing of this call's frame is touched by it.
  m_worker = std::thread([this, running = std::move(running)]() mutable {
    running.set_value();
    Run();
  });
  // Start returns only once the new thread is really running.
  started.wait();
  return true;
}

void CSendCloudThread::Join() {
  // Calling this again is harmless, as a joined thread is no longer joinable. It must not be
  // called on the worker itself, which would wait for its own end.
  if (m_worker.joinable()) m_worker.join();
}

void CSendCloudThread::Run() {
  bool succeeded = false;
  // A stop that came before the thread got going skips the upload, but the clean-up and the
  // finished flag still follow; without that flag the dialog would go on polling.
  if (!IsStopRequested()) succeeded = Upload();
  DeleteProducedFiles();
  // Both results are set under one lock and after the files are gone, so whoever sees the finished
  // flag also sees the right outcome and no leftovers still being deleted.
  std::lock_guard<std::mutex> guard(m_lock);
  m_succeeded = succeeded;
  m_finished = true;
}

void CSendCloudThread::DeleteProducedFiles() {
  std::vector<std::string> files;
  std::string preview;
  std::filesystem::path folder;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // The list is taken over under the lock and the deleting is done without it, so slow disk work
    // does not hold up the dialog's polling.
    files.swap(m_producedFiles);
    preview = m_previewPath;
    folder = std::filesystem::path(m_outputFolder).lexically_normal();
  }
  std::error_code ignored;
  for (const std::string& file : files) {
    // The helper names its files; one it names outside its folder is not its own to delete.
    const std::filesystem::path path = std::filesystem::path(file).lexically_normal();
    // Both sides get a trailing separator so that "out" and "out/" compare equal. With the folder
    // C:/out, C:/out/a.dat is removed; C:/out/sub/a.dat stays, and so does C:/out/../a.dat, which
    // normalises to C:/a.dat. An empty folder lets no listed file be removed.
    if (!folder.empty() && (path.parent_path() / "") == (folder / "").lexically_normal()) {
      std::filesystem::remove(path, ignored);
    }
  }
  if (!preview.empty()) std::filesystem::remove(preview, ignored);
}

// The counter stops at 5: step 3 starts with (3/5), steps 7 and 8 with (5/5). Step 6 and any
// unknown step give an empty text.
CString CSendCloudThread::StepText(int step) {
  static const wchar_t* const kTexts[] = {
      L"%s正在创建预览图片...", L"%s正在连接云服务器...",       L"%s正创建显示数据...",
      L"%s提取云服务器数据...", L"%s正在发送数据到云服务器...",
  };
  const wchar_t* format = nullptr;
  if (step >= 1 && step <= 5) format = kTexts[step - 1];
  if (step == 7) format = L"%s发送成功";
  if (step == 8) format = L"%s发送失败";
  if (format == nullptr) return CString();
  CString counter;
  counter.Format(L"(%d/%d)", step < 5 ? step : 5, 5);
  CString text;
  text.Format(format, counter.GetString());
  return text;
}

void CSendCloudThread::SetStep(int step) {
  std::lock_guard<std::mutex> guard(m_lock);
  // Step and text change under one lock, so GetProgress cannot return a step with the text of
  // another.
  m_step = step;
  m_statusText = StepText(step);
}

// The getters take m_lock, which is not recursive: code that already holds it must read the member
// directly, as ErrorText does with m_replyCode.
bool CSendCloudThread::IsStopRequested() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_stopRequested;
}

int CSendCloudThread::GetReplyCode() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_replyCode;
}

int CSendCloudThread::GetStatus() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_status;
}

void CSendCloudThread::SetStatus(int status) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_status = status;
}

bool CSendCloudThread::Succeeded() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_succeeded;
}

std::string CSendCloudThread::GetShareUrl() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_shareUrl;
}

CSendCloudThread::Progress CSendCloudThread::GetProgress() {
  std::lock_guard<std::mutex> guard(m_lock);
  return Progress{m_step, m_statusText, m_finished};
}

CString CSendCloudThread::ErrorText() {
  std::lock_guard<std::mutex> guard(m_lock);
  CString text;
  switch (m_status) {
    case kSucceeded:
      break;
    case kNoPreview:
      text = L"创建图纸预览图片出错";
      break;
    case kSourceUnreadable:
      text = L"得到图纸文件信息出错";
      break;
    case kNoAnswer:
      text = L"得到显示数据出错";
      break;
    case kAnswerMalformed:
      text = L"得到显示数据格式出错";
      break;
    case kConversionFailed:
      text = m_errorMessage.empty() ? CString(L"得到显示数据返回内容出错")
                                    : CString(WinMultiByteToWide(m_errorMessage, CP_UTF8).c_str());
      break;
    case kNoDisplayData:
      text = L"得到显示数据文件信息出错";
      break;
    case kServiceRefused:
      // The same reply code reads differently by status: 2 is a database error after a failed
      // registration, but only a numbered server error here.
      if (m_replyCode == 1) {
        text = L"没有登陆";
      } else if (m_replyCode == 15) {
        text = L"云盘空间不足";
      } else {
        text.Format(L"云服务器出错:%d", m_replyCode);
      }
      break;
    case kRegistrationFailed:
      if (m_replyCode == 1) {
        text = L"当前用户没有登陆";
      } else if (m_replyCode == 2) {
        text = L"操作云数据库出错";
      } else {
        text.Format(L"发送数据到云服务器出错:%d", m_replyCode);
      }
      break;
    case kTransferFailed:
      text.Format(L"发送文件到文件服务器出错:%d", m_replyCode);
      break;
    case kNoBrowser:
      text = L"程序异常，发送失败";
      break;
    case kTimedOut:
      text = L"连接云服务器超时";
      break;
    case kStopped:
      text = L"用户退出发送";
      break;
    default:
      text = L"未知错误";
      break;
  }
  return text;
}

void CSendCloudThread::ReadConversionProgress() {
  std::lock_guard<std::mutex> guard(m_lock);
  // The old values are cleared first, so each early return below leaves "no progress" and not
  // figures from an earlier read.
  m_progressText.clear();
  m_progressTotal = -1;
  m_progressDone = -1;
  HKEY key = nullptr;
  if (m_statusKey.empty() ||
      RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\KvCADCloud", 0, KEY_READ, &key) != 0) {
    return;
  }
  // 520 bytes are 260 characters of two bytes; the one extra, zeroed element keeps the buffer
  // terminated. The registry does not promise a terminated string, hence the check of the last
  // character received: for 10 bytes that is value[4].
  wchar_t value[kMostProgressBytes / sizeof(wchar_t) + 1] = {};
  DWORD type = REG_NONE;
  DWORD size = kMostProgressBytes;
  const std::wstring name = WinMultiByteToWide(m_statusKey, CP_UTF8);
  const LSTATUS read =
      RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  // A value that is no text, too long, of odd length or not terminated is left alone.
  if (read != 0 || (type != REG_SZ && type != kExpandText) || size > kMostProgressBytes ||
      size % sizeof(wchar_t) != 0 || size < sizeof(wchar_t) ||
      value[size / sizeof(wchar_t) - 1] != L'\0') {
    return;
  }
  const std::string text = WinWideToMultiByte(value, CP_UTF8);
  if (text.empty()) return;
  rapidjson::Document document;
  document.Parse(text.c_str());
  if (document.HasParseError() || !document.IsObject()) return;
  m_progressText = StringMember(document, "msg");
  m_progressTotal = IntMember(document, "allProgess", -1);
  m_progressDone = IntMember(document, "currentProgress", -1);
}

void CSendCloudThread::GetConversionProgress(CString& text, int& total, int& done) {
  std::lock_guard<std::mutex> guard(m_lock);
  text = CString(WinMultiByteToWide(m_progressText, CP_UTF8).c_str());
  total = m_progressTotal;
  done = m_progressDone;
}

// True means the time ran out, false that a reply or a stop came. The count is posts minus waits.
// From 0, a post that comes first makes it 1, and the wait brings it back to 0 and returns at
// once; a wait that comes first makes it -1 and sleeps until the post adds a wake-up.
bool CSendCloudThread::WaitReply() {
  std::unique_lock<std::mutex> guard(m_replyLock);
  if (--m_replyCount >= 0) return false;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(GetReplyTimeoutMs());
  // The test of m_replyWakeups keeps a spurious wake-up from passing as a reply.
  if (!m_replied.wait_until(guard, deadline, [this] { return m_replyWakeups > 0; })) return true;
  --m_replyWakeups;
  return false;
}

void CSendCloudThread::PostReply() {
  std::lock_guard<std::mutex> guard(m_replyLock);
  if (m_replyCount++ < 0) {
    ++m_replyWakeups;
    m_replied.notify_one();
  }
}

void CSendCloudThread::OnExistsReply(const CString& text) {
  rapidjson::Document document;
  const std::string utf8 = Utf8(text);
  document.Parse(utf8.c_str());
  const int code = ReplyCode(document);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_replyCode = code;
    // The ids are taken only with code 0, so a refused or unreadable answer also clears those of
    // an earlier one.
    m_existingFileId = code == 0 ? StringMember(document, "fileid") : std::string();
    m_existingUuid = code == 0 ? StringMember(document, "uuid") : std::string();
  }
  // Posted after the fields are stored and m_lock is free: the worker may run on at once and must
  // find the new answer.
  PostReply();
}

void CSendCloudThread::OnUploadIdReply(const CString& text) {
  rapidjson::Document document;
  const std::string utf8 = Utf8(text);
  document.Parse(utf8.c_str());
  const int code = ReplyCode(document);
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_replyCode = code;
    m_uploadId = code == 0 ? StringMember(document, "id") : std::string();
    m_fileServer = StringMember(document, "fileserver");
  }
  PostReply();
}

void CSendCloudThread::OnPostReply(const CString& text) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // The answer is kept as raw UTF-8 text and not parsed here, so m_replyCode still holds the
    // code of an earlier reply.
    m_postReply = Utf8(text);
  }
  PostReply();
}

void CSendCloudThread::RequestStop() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_stopRequested = true;
    m_uploadId.clear();
    m_fileServer.clear();
    m_existingUuid.clear();
    m_existingFileId.clear();
  }
  // Wakes a waiting worker, or lets its next wait return at once. WaitReply returns false as it
  // does for a reply, so only the stop flag, set before this call, tells the two apart.
  PostReply();
}
