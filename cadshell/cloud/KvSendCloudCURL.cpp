#include "cadshell/cloud/KvSendCloudCURL.h"

#include <rapidjson/document.h>

#include "cadshell/cloud/IKvSendCloudOwner.h"
#include "drawcore/network/CMyUpFileCURL.h"

namespace {

// The kinds of stored file an answer names by its "filetype".
constexpr int kPicture = 0;
constexpr int kDisplayData = 1;
constexpr int kDrawing = 2;
constexpr int kTzFile = 3;

// The member of an object, null when it has none of the name.
const rapidjson::Value* Member(const rapidjson::Value& object, const char* name) {
  return object.HasMember(name) ? &object[name] : nullptr;
}

std::string StringMember(const rapidjson::Value& object, const char* name) {
  const rapidjson::Value* value = Member(object, name);
  if (value == nullptr || !value->IsString()) return std::string();
  return std::string(value->GetString(), value->GetStringLength());
}

}  // namespace

KvSendCloudCURL::KvSendCloudCURL() = default;
KvSendCloudCURL::~KvSendCloudCURL() = default;

void KvSendCloudCURL::AddFile(const std::string& path, const std::string& partText) {
  m_items.push_back(Item{path, partText});
}

bool KvSendCloudCURL::Upload() {
  m_displayDataUrls.clear();
  m_pictureUrl.clear();
  m_dwgUrl.clear();
  m_tzFileId.clear();
  m_tzDataUrls.clear();
  if (m_owner == nullptr) return false;
  CMyUpFileCURL sender(m_url, m_fieldName);
  for (const Item& item : m_items) sender.AddItem(item.path, item.partText);
  IKvSendCloudOwner* owner = m_owner;
  sender.SetStop([owner] { return owner->IsStopRequested(); });
  const bool sent = sender.SendFiles();
  std::vector<std::string> answers;
  for (size_t i = 0; i < m_items.size(); ++i) answers.push_back(sender.ItemReply(i));
  const bool accepted = ReadAnswers(answers);
  return sent && !sender.Stopped() && accepted && !m_displayDataUrls.empty();
}

bool KvSendCloudCURL::ReadAnswers(const std::vector<std::string>& answers) {
  m_replyCode = -1;
  for (const std::string& answer : answers) {
    rapidjson::Document json;
    json.Parse(answer.data(), answer.size());
    if (json.HasParseError() || !json.IsObject()) continue;
    const rapidjson::Value* code = Member(json, "code");
    if (code != nullptr && code->IsInt()) {
      m_replyCode = code->GetInt();
      if (m_replyCode != 0) return false;
    }
    const rapidjson::Value* type = Member(json, "filetype");
    const int fileType = type != nullptr && type->IsInt() ? type->GetInt() : kDisplayData;
    if (fileType == kTzFile) {
      const std::string id = StringMember(json, "tzdwgfileid");
      if (id.empty()) continue;
      const rapidjson::Value* files = Member(json, "buffiles");
      if (files != nullptr && files->IsArray()) {
        for (const rapidjson::Value& file : files->GetArray())
          if (file.IsString()) m_tzDataUrls.emplace_back(file.GetString(), file.GetStringLength());
      }
      if (!m_tzDataUrls.empty()) m_tzFileId = id;
      continue;
    }
    const std::string url = StringMember(json, "ossurl");
    if (url.empty()) continue;
    if (fileType == kPicture)
      m_pictureUrl = url;
    else if (fileType == kDrawing)
      m_dwgUrl = url;
    else
      m_displayDataUrls.push_back(url);
  }
  return true;
}
