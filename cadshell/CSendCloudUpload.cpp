#include "cadshell/CSendCloudUpload.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "cadshell/CSendCloudThread.h"
#include "cadshell/CTmpSetSendCloudThreadObject.h"
#include "cadshell/IKvSendCloudPage.h"
#include "cadshell/cloud/CMD5Checksum.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

std::string Utf8(const CString& text) { return WinWideToMultiByte(text.GetString(), CP_UTF8); }

void Text(Writer& writer, const char* key, const std::string& value) {
  writer.Key(key);
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

}  // namespace

std::string CSendCloudUpload::ScriptText(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto ch = static_cast<unsigned char>(utf8[i]);
    if (ch == '\\' || ch == '\'' || ch == '"') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (ch < 0x20 || ch == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", ch);
      out += escape;
    } else if (ch == 0xE2 && i + 2 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ||
                static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

bool CSendCloudThread::RunScriptAndWait(const std::string& script) {
  IKvSendCloudPage* page = GetPage();
  if (page == nullptr || !page->HasMainFrame()) {
    SetStatus(kNoBrowser);
    return false;
  }
  page->ExecuteJavaScript(script);
  if (WaitReply()) {
    SetStatus(kTimedOut);
    return false;
  }
  if (IsStopRequested()) {
    SetStatus(kNoBrowser);
    return false;
  }
  return true;
}

bool CSendCloudUpload::PostThroughPage(const char* address, const std::string& body,
                                       std::string& reply) {
  const std::string script = std::string("$.post('") + address + "'," + body +
                             ", function(data) {window.kvPost_Return(data.ret);})";
  if (!m_thread.RunScriptAndWait(script)) return false;
  std::lock_guard<std::mutex> guard(m_thread.m_lock);
  reply = m_thread.m_postReply;
  return true;
}

bool CSendCloudThread::Upload() {
  CSendCloudUpload upload(*this);
  return upload.Run();
}

bool CSendCloudUpload::Fail(int status) {
  m_thread.SetStatus(status);
  return false;
}

bool CSendCloudUpload::FailRegistration(int replyCode) {
  {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    m_thread.m_replyCode = replyCode;
  }
  m_thread.SetStep(8);
  return Fail(CSendCloudThread::kRegistrationFailed);
}

bool CSendCloudUpload::Succeed(const std::string& fileId, const std::string& uuid) {
  const std::string cloud = Utf8(KvCADSeverConfig::GetInstance()->GetCloudServerAddress());
  {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    m_thread.m_shareUrl = cloud + "/mydwg?sharefile=" + fileId + "&uuid=" + uuid;
  }
  m_thread.SetStep(7);
  m_thread.SetStatus(CSendCloudThread::kSucceeded);
  return true;
}

bool CSendCloudUpload::Run() {
  m_thread.SetStep(1);
  KvDraw::GetBulidVersion(m_major, m_minor);
  {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    m_batch = m_thread.m_batchMode;
    m_share = m_thread.m_share;
    m_uploadSource = m_thread.m_uploadSource;
    m_dwgType = m_thread.m_dwgType;
  }
  m_source = WinNativePath(m_thread.m_sourcePath.GetString());
  m_filePathId = Utf8(m_thread.m_filePathId);
  m_fileName = Utf8(m_thread.m_fileName);
  m_md5 = Utf8(CMD5Checksum::GetMD5(m_thread.m_hashPath));
  m_tzData = m_thread.m_tzDataPath.IsEmpty() ? std::string()
                                             : WinNativePath(m_thread.m_tzDataPath.GetString());
  IKvSendCloudPage* page = CSendCloudThread::GetPage();
  if (page == nullptr || !page->HasMainFrame()) return Fail(CSendCloudThread::kNoBrowser);

  m_thread.SetStep(2);
  CTmpSetSendCloudThreadObject registered(&m_thread);
  char script[4096];
  std::snprintf(script, sizeof script,
                "$.post('appupload/kvapp_get_ady_exists_file',{'filePathId':'%s','fileName':'%s',"
                "'fileHash':'%s','ver':%d,'maver':%d,'miver':%d}, function(data) "
                "{window.kvGet_ady_exists_file_Return(data.ret);})",
                ScriptText(m_filePathId).c_str(), ScriptText(m_fileName).c_str(),
                ScriptText(m_md5).c_str(), 2, m_major, m_minor);
  if (!m_thread.RunScriptAndWait(script)) return false;
  if (m_thread.GetReplyCode() != 0) return Fail(CSendCloudThread::kServiceRefused);
  std::string fileId;
  std::string uuid;
  {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    fileId = m_thread.m_existingFileId;
    uuid = m_thread.m_existingUuid;
  }
  if (!fileId.empty()) {
    if (!(m_batch && m_share)) return Succeed(fileId, uuid);
    return ShareExisting(fileId, uuid);
  }
  if (!MakePreview() || !Convert() || !AskUploadId() || !StartTransfer() || !Transfer()) {
    return false;
  }
  return Register();
}

bool CSendCloudUpload::ShareExisting(const std::string& fileId, const std::string& uuid) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  Text(writer, "uuid", uuid);
  writer.EndObject();
  std::string reply;
  if (!PostThroughPage("appupload/kvapp_share_file", buffer.GetString(), reply)) return false;
  rapidjson::Document document;
  int code = 1;
  if (!ReplyCode(reply, document, code)) return FailRegistration(m_thread.GetReplyCode());
  if (code != 0) return FailRegistration(code);
  return Succeed(fileId, uuid);
}

bool CSendCloudUpload::MakePreview() {
  const CString picture = KvDraw::GetTmpFileName(L"jpg");
  if (picture.IsEmpty()) return Fail(CSendCloudThread::kNoPreview);
  m_preview = WinNativePath(picture.GetString());
  {
    // Remembered at once, so that the picture goes with the run whatever follows.
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    m_thread.m_previewPath = m_preview;
  }
  int made = 0;
  if (m_batch) {
    made = KvDraw::DwgToJpg(m_thread.m_sourcePath, picture, 500, 500, nullptr);
  } else if (COcxDlg* control = KvDraw::GetCurOcxHandle()) {
    RECT client{};
    control->GetClientRect(&client);
    const QyGePoint3d first = KvDraw::ViewToDocCoord(control, CPoint(0, 0));
    const QyGePoint3d second = KvDraw::ViewToDocCoord(
        control, CPoint(client.right - client.left, client.bottom - client.top));
    made = KvDraw::DrawToJpg(control, picture, first.x, first.y, second.x, second.y, 500, 500,
                             nullptr);
  }
  std::error_code error;
  if (made == 0 || !std::filesystem::exists(m_preview, error)) {
    return Fail(CSendCloudThread::kNoPreview);
  }
  if (!std::filesystem::is_regular_file(m_source, error)) {
    return Fail(CSendCloudThread::kSourceUnreadable);
  }
  m_fileSizeKb = static_cast<double>(std::filesystem::file_size(m_source, error)) / 1024.0;
  return true;
}
