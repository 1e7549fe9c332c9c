// Settings files as flat JSON objects of texts and numbers.
#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/filereadstream.h>

#include "server/drawcore/KvDraw.h"

namespace {

// Numbers are kept as the text that writes them: a setting such as a port may be written either
// way, and the reader of the setting decides what it takes.
constexpr unsigned kParseFlags =
    rapidjson::kParseDefaultFlags | rapidjson::kParseNumbersAsStringsFlag;

bool TakeMembers(const rapidjson::Document& document, std::map<std::string, std::string>& map) {
  if (document.IsObject()) {
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
      if (!member->value.IsString()) continue;
      // Up to the first zero byte, as the texts are used as C strings later.
      map.emplace(std::string(member->name.GetString()), std::string(member->value.GetString()));
    }
  }
  return !map.empty();
}

}  // namespace

bool KvDraw::ParseJsonFormFile(const std::string& path, std::map<std::string, std::string>& map) {
  std::FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  char buffer[4096];
  rapidjson::FileReadStream stream(file, buffer, sizeof buffer);
  rapidjson::Document document;
  document.ParseStream<kParseFlags>(stream);
  std::fclose(file);
  if (document.HasParseError() || document.IsNull()) return false;
  return TakeMembers(document, map);
}

bool KvDraw::ParseJson(const std::string& text, std::map<std::string, std::string>& map) {
  rapidjson::Document document;
  document.Parse<kParseFlags>(text.c_str());
  if (document.HasParseError() || document.IsNull()) return false;
  return TakeMembers(document, map);
}
