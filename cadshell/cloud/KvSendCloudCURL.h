#pragma once
// The cloud upload's multipart uploader: sends its files in parallel, each with a part text
// beside it, and reads from the upload server's answers the addresses of what it stored. An
// upload ends early, failed, when its owner asks to stop. Used by one thread at a time.
#include <string>
#include <vector>

class IKvSendCloudOwner;

class KvSendCloudCURL {
 public:
  KvSendCloudCURL();
  virtual ~KvSendCloudCURL();
  KvSendCloudCURL(const KvSendCloudCURL&) = delete;
  KvSendCloudCURL& operator=(const KvSendCloudCURL&) = delete;

  void SetUrl(const std::string& url) { m_url = url; }
  // The form field of the part texts ("senddata" for the cloud upload).
  void SetFieldName(const std::string& name) { m_fieldName = name; }
  // The thread whose stop flag ends the upload; an upload without one fails at once.
  void SetOwner(IKvSendCloudOwner* owner) { m_owner = owner; }
  // A file (its native path) and the JSON part text sent beside it.
  void AddFile(const std::string& path, const std::string& partText);

  // Sends every file at once, each as the parts "file", "submit" ("OK") and the field name.
  // True when it was not stopped, every transfer ended well, no answer carried a non-zero
  // "code" and at least one display-data address came back.
  bool Upload();

  const std::vector<std::string>& DisplayDataUrls() const { return m_displayDataUrls; }
  const std::string& PictureUrl() const { return m_pictureUrl; }
  const std::string& DwgUrl() const { return m_dwgUrl; }
  const std::string& TzFileId() const { return m_tzFileId; }
  const std::vector<std::string>& TzDataUrls() const { return m_tzDataUrls; }
  // The last answer's "code": 0 at construction, -1 when no answer carried one.
  int ReplyCode() const { return m_replyCode; }

 private:
  struct Item {
    std::string path;
    std::string partText;
  };
  // Reads the answers in the order of the items; false when one carried a non-zero code.
  bool ReadAnswers(const std::vector<std::string>& answers);

  std::string m_url;
  std::string m_fieldName;
  std::vector<Item> m_items;
  IKvSendCloudOwner* m_owner = nullptr;
  std::vector<std::string> m_displayDataUrls;
  std::string m_pictureUrl;
  std::string m_dwgUrl;
  std::string m_tzFileId;
  std::vector<std::string> m_tzDataUrls;
  int m_replyCode = 0;
};
