// The upload's second half: the display data, the upload id, the transfer to the upload server
// and the registration with the cloud service.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>

#include "cadshell/CSendCloudThread.h"
#include "cadshell/CSendCloudUpload.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "cadshell/cloud/KvCURL.h"
#include "cadshell/cloud/KvCloudDataProgram.h"
#include "cadshell/cloud/KvSendCloudCURL.h"
#include "cadshell/public/KvCAD.h"
#include "platform/win/CodePage.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void Text(Writer& writer, const char* key, const std::string& value) {
  writer.Key(key);
  writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void Texts(Writer& writer, const char* key, const std::vector<std::string>& values) {
  writer.Key(key);
  writer.StartArray();
  for (const std::string& value : values) {
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  }
  writer.EndArray();
}

std::string Slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string StringOf(const rapidjson::Value& object, const char* key) {
  const auto found = object.FindMember(key);
  if (found == object.MemberEnd() || !found->value.IsString()) return std::string();
  return std::string(found->value.GetString(), found->value.GetStringLength());
}

}  // namespace

bool CSendCloudUpload::ReplyCode(const std::string& reply, rapidjson::Document& document,
                                 int& code) {
  document.Parse(reply.data(), reply.size());
  if (reply.empty() || document.HasParseError() || !document.IsObject()) return false;
  const auto found = document.FindMember("code");
  code = found != document.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 1;
  return true;
}

bool CSendCloudUpload::KeepProducedFiles(const rapidjson::Document& answer) {
  std::vector<std::string> produced;
  const auto names = answer.FindMember("names");
  if (names != answer.MemberEnd() && names->value.IsArray()) {
    for (const auto& name : names->value.GetArray()) {
      if (name.IsString()) produced.emplace_back(name.GetString(), name.GetStringLength());
    }
  }
  std::lock_guard<std::mutex> guard(m_thread.m_lock);
  m_thread.m_producedFiles = produced;
  return !produced.empty();
}

bool CSendCloudUpload::Convert() {
  m_thread.SetStep(3);
  const std::string guid = KvCAD::CreateGUID().GetString();
  {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    m_thread.m_statusKey = guid;
    m_thread.m_outputFolder = KvCAD::GetTempPathW().GetString();
  }
  m_newName = (m_batch ? "bch" : "") + guid + ".dwg";
  KvCloudData::Parameters parameters;
  parameters.srcpath = m_source;
  parameters.outpath = KvCAD::GetTempPathW().GetString();
  parameters.newname = m_newName;
  parameters.kvw = m_batch;
  parameters.statusKey = guid;
  const CStringA answer = RunCloudDataProgram(KvCloudData::MakeParameters(parameters));
  if (answer.IsEmpty()) return Fail(CSendCloudThread::kNoAnswer);
  rapidjson::Document document;
  const bool read = KvCloudData::ReadAnswer(answer.GetString(), document) && document.IsObject();
  if (m_thread.IsStopRequested()) {
    // The files the helper made go with the run even when the user stopped it.
    if (read) KeepProducedFiles(document);
    return Fail(CSendCloudThread::kStopped);
  }
  if (!read) return Fail(CSendCloudThread::kAnswerMalformed);
  const auto code = document.FindMember("code");
  if (code == document.MemberEnd() || !code->value.IsInt() || code->value.GetInt() != 0) {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    m_thread.m_errorMessage = StringOf(document, "message");
    m_thread.m_status = CSendCloudThread::kConversionFailed;
    return false;
  }
  const auto names = document.FindMember("names");
  const auto dToL = document.FindMember("DToLMat");
  const auto lToW = document.FindMember("LToWMat");
  if (names == document.MemberEnd() || !names->value.IsArray() || dToL == document.MemberEnd() ||
      !dToL->value.IsString() || lToW == document.MemberEnd() || !lToW->value.IsString()) {
    return Fail(CSendCloudThread::kAnswerMalformed);
  }
  m_dToLMat = dToL->value.GetString();
  m_lToWMat = lToW->value.GetString();
  if (!KeepProducedFiles(document)) return Fail(CSendCloudThread::kNoDisplayData);
  if (m_thread.IsStopRequested()) return Fail(CSendCloudThread::kStopped);
  return true;
}

bool CSendCloudUpload::AskUploadId() {
  m_thread.SetStep(4);
  char script[1024];
  std::snprintf(script, sizeof script,
                "$.post('appupload/kvapp_get_upfile_opt_id',{'filesize':%lf,'ver':%d,'maver':%d,"
                "'miver':%d,'supermanager':%d,'issilence':%d,'ishavetz':%d}, function(data) "
                "{window.kvGetId_Return(data.ret);})",
                m_fileSizeKb, 2, m_major, m_minor, m_batch ? 1 : 0, m_batch ? 1 : 0,
                m_tzData.empty() ? 0 : 1);
  if (!m_thread.RunScriptAndWait(script)) return false;
  if (m_thread.GetReplyCode() != 0) return Fail(CSendCloudThread::kServiceRefused);
  std::string fileServer;
  {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    m_uploadId = m_thread.m_uploadId;
    fileServer = m_thread.m_fileServer;
  }
  m_server =
      fileServer.empty()
          ? WinWideToMultiByte(
                KvCADSeverConfig::GetInstance()->GetUpFileServerAddress().GetString(), CP_UTF8)
          : fileServer;
  if (m_uploadId.empty()) return Fail(CSendCloudThread::kServiceRefused);
  return true;
}

bool CSendCloudUpload::StartTransfer() {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  Text(writer, "upfile_opt_id", m_uploadId);
  writer.EndObject();
  std::string reply;
  rapidjson::Document document;
  int code = 1;
  if (!KvCURL::PostJson(m_server + "/users/kvapp_oss_upfile_init_start", buffer.GetString(),
                        reply) ||
      !ReplyCode(reply, document, code)) {
    return FailRegistration(-1);
  }
  if (code != 0) return FailRegistration(code);
  return true;
}

std::string CSendCloudUpload::PartJson(int fileType, const std::string& fileId,
                                       bool matrices) const {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  Text(writer, "upfile_opt_id", m_uploadId);
  if (matrices) {
    Text(writer, "DToLMat", m_dToLMat);
    Text(writer, "LToWMat", m_lToWMat);
  }
  if (!fileId.empty()) Text(writer, "fileId", fileId);
  writer.Key("fileType");
  writer.Int(fileType);
  writer.EndObject();
  return buffer.GetString();
}

bool CSendCloudUpload::Transfer() {
  m_thread.SetStep(5);
  KvSendCloudCURL uploader;
  uploader.SetUrl(m_server + "/kvapp_oss_upfile");
  uploader.SetFieldName("senddata");
  uploader.SetOwner(&m_thread);
  if (!m_preview.empty()) uploader.AddFile(m_preview, PartJson(0, std::string(), false));
  if (!m_tzData.empty()) uploader.AddFile(m_tzData, PartJson(3, std::string(), true));
  if (m_uploadSource) uploader.AddFile(m_source, PartJson(2, m_newName, false));
  std::vector<std::string> produced;
  {
    std::lock_guard<std::mutex> guard(m_thread.m_lock);
    produced = m_thread.m_producedFiles;
  }
  for (const std::string& file : produced) {
    uploader.AddFile(Slashes(file), PartJson(1, std::string(), false));
  }
  if (!uploader.Upload()) {
    {
      std::lock_guard<std::mutex> guard(m_thread.m_lock);
      m_thread.m_replyCode = uploader.ReplyCode();
    }
    m_thread.SetStep(8);
    return Fail(CSendCloudThread::kTransferFailed);
  }
  m_dwgUrl = uploader.DwgUrl();
  m_pictureUrl = uploader.PictureUrl();
  m_displayDataUrls = uploader.DisplayDataUrls();
  m_tzFileId = uploader.TzFileId();
  m_tzDataUrls = uploader.TzDataUrls();
  return true;
}

std::string CSendCloudUpload::RegistrationJson() const {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.StartObject();
  Text(writer, "upfile_opt_id", m_uploadId);
  Text(writer, "filePathId", m_filePathId);
  Text(writer, "fileid", m_newName);
  Text(writer, "originalname", m_fileName);
  Text(writer, "ossurl", m_dwgUrl);
  writer.Key("batch");
  writer.Int(m_batch ? 1 : 0);
  if (m_batch) {
    writer.Key("share");
    writer.Int(m_share ? 1 : 0);
    writer.Key("dwttype");
    writer.Int(m_dwgType);
  }
  writer.Key("filesize");
  writer.Double(m_fileSizeKb);
  Text(writer, "filehash", m_md5);
  Texts(writer, "buffiles", m_displayDataUrls);
  Text(writer, "image", m_pictureUrl);
  writer.Key("ver");
  writer.Int(2);
  writer.Key("maver");
  writer.Int(m_major);
  writer.Key("miver");
  writer.Int(m_minor);
  if (!m_tzFileId.empty()) {
    Text(writer, "tzdwgfileid", m_tzFileId);
    Texts(writer, "tzdwgbuffiles", m_tzDataUrls);
  }
  writer.EndObject();
  return buffer.GetString();
}

bool CSendCloudUpload::Register() {
  std::string reply;
  if (!PostThroughPage("appupload/kvappupfile_form_fileid", RegistrationJson(), reply)) {
    return false;
  }
  rapidjson::Document document;
  int code = 1;
  if (!ReplyCode(reply, document, code)) return FailRegistration(-1);
  if (code != 0) return FailRegistration(code);
  const std::string uuid = StringOf(document, "uuid");
  const std::string fileId = StringOf(document, "fileid");
  if (uuid.empty() || fileId.empty()) return FailRegistration(-1);
  return Succeed(fileId, uuid);
}
