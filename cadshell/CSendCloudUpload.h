#pragma once
// One run of the cloud upload's steps for its thread: the preview picture, the existence and
// upload-id requests, the display data, the transfer and the registration. Every status it sets
// is final; a failed step ends the run.
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "platform/win/CString.h"

class CSendCloudThread;

class CSendCloudUpload {
 public:
  explicit CSendCloudUpload(CSendCloudThread& thread) : m_thread(thread) {}
  bool Run();

  // A text placed between single quotes in a script: backslashes, quotes and control
  // characters (and the two line separators scripts know) escaped.
  static std::string ScriptText(const std::string& utf8);

 private:
  // A reply's "code" (a missing one counts as 1); false when the reply is no JSON object.
  static bool ReplyCode(const std::string& reply, rapidjson::Document& document, int& code);
  // Posts the body to the cloud address through the page and hands back its answer; false when
  // none came (the thread's status says why).
  bool PostThroughPage(const char* address, const std::string& body, std::string& reply);
  bool Fail(int status);
  bool FailRegistration(int replyCode);
  bool Succeed(const std::string& fileId, const std::string& uuid);
  bool ShareExisting(const std::string& fileId, const std::string& uuid);
  bool MakePreview();
  bool Convert();
  // Keeps the answer's file names for deletion at the end; false when it names none.
  bool KeepProducedFiles(const rapidjson::Document& answer);
  bool AskUploadId();
  bool StartTransfer();
  bool Transfer();
  bool Register();
  std::string PartJson(int fileType, const std::string& fileId, bool matrices) const;
  std::string RegistrationJson() const;

  CSendCloudThread& m_thread;
  int m_major = 0;
  int m_minor = 0;
  bool m_batch = false;
  bool m_share = false;
  bool m_uploadSource = false;
  int m_dwgType = 12;
  std::string m_source;
  std::string m_filePathId;
  std::string m_fileName;
  std::string m_md5;
  std::string m_tzData;
  std::string m_preview;
  double m_fileSizeKb = 0;
  std::string m_newName;
  std::string m_dToLMat;
  std::string m_lToWMat;
  std::string m_uploadId;
  std::string m_server;
  std::string m_dwgUrl;
  std::string m_pictureUrl;
  std::vector<std::string> m_displayDataUrls;
  std::string m_tzFileId;
  std::vector<std::string> m_tzDataUrls;
};
