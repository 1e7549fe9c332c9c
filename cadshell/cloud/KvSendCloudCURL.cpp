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

std::string StringMember(const rapidjson::Value& object, const char* name) {
  auto found = object.FindMember(name);
  if (found == object.MemberEnd() || !found->value.IsString()) return std::string();
  return std::string(found->value.GetString(), found->value.GetStringLength());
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
    auto code = json.FindMember("code");
    if (code != json.MemberEnd() && code->value.IsInt()) {
      m_replyCode = code->value.GetInt();
      if (m_replyCode != 0) return false;
    }
    auto type = json.FindMember("filetype");
    const int fileType =
        type != json.MemberEnd() && type->value.IsInt() ? type->value.GetInt() : kDisplayData;
    if (fileType == kTzFile) {
      const std::string id = StringMember(json, "tzdwgfileid");
      if (id.empty()) continue;
      auto files = json.FindMember("buffiles");
      if (files != json.MemberEnd() && files->value.IsArray()) {
        for (const rapidjson::Value& file : files->value.GetArray())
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
