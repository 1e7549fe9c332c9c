#include "cadshell/ClientV8Handler.h"

#include <rapidjson/document.h>

bool ClientV8Handler::IsBridgeFunction(const std::string& name) {
  for (const char* known : {"kvLoginStatus", "kvGetId_Return", "kvPost_Return",
                            "kvGet_ady_exists_file_Return", "kvLog"}) {
    if (name == known) return true;
  }
  return false;
}

bool ClientV8Handler::Execute(const std::string& payload, KvProcessMessage* message) {
  rapidjson::Document document;
  document.Parse(payload.c_str(), payload.size());
  if (document.HasParseError() || !document.IsArray() || document.Size() != 2 ||
      !document[0].IsString() || !document[1].IsString()) {
    return false;
  }
  const std::string name(document[0].GetString(), document[0].GetStringLength());
  if (!IsBridgeFunction(name)) return false;
  message->name = kMessageName;
  message->arguments = {name, std::string(document[1].GetString(), document[1].GetStringLength())};
  return true;
}
