#pragma once
// The configuration file of the cloud services: one JSON object, fetched from the address the
// profile names. Read as standard JSON first; only a body that is not a JSON object that way is
// read the old way, where the server published single-quoted strings, perhaps wrapped in one
// pair of double quotes (a backslash standing for itself), so that standard JSON with
// apostrophes or escapes in its values keeps them.
#include <rapidjson/document.h>

#include <atomic>
#include <string>

class KvServerConfigFile {
 public:
  // The configuration file's address from the profile; empty when none is set.
  static std::string Address();
  // Fetches the file (nothing for an empty or refused address) and parses it, ending early once the
  // stop flag is set; false when the fetch failed or the body is not an object either way.
  static bool Fetch(rapidjson::Document& document, const std::atomic<bool>* stop = nullptr);
  // The parse alone, for a body already fetched.
  static bool Parse(const std::string& body, rapidjson::Document& document);
  // The wide text of a non-empty string member; empty when absent, empty or not a string.
  static std::wstring StringMember(const rapidjson::Document& document, const char* key);
};
