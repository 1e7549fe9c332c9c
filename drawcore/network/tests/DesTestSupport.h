#pragma once
// What the cipher tests share: the Python reference beside them, the key settings of a test, and
// hexadecimal conversions.
#include <cstdint>
#include <string>
#include <vector>

#include "drawcore/core/KvDrawData.h"
#include "platform/win/CString.h"

namespace destest {

// The reference's answers to its request lines ("kind KEYHEX DATAHEX"), one per line; the test
// fails when the reference cannot run or answers fewer lines.
std::vector<std::string> AskReference(const std::vector<std::string>& requests);

std::string Hex(const std::string& bytes);
std::string Hex(const uint8_t* bytes, size_t count);
std::string Narrow(const CString& text);
// The bytes of hexadecimal digits (an even count of upper- or lower-case digits).
std::string Bytes(const std::string& hex);

// Sets the two key settings for a test and puts the previous ones back afterwards.
class KeyScope {
 public:
  KeyScope(const CString& textKey, const CString& serverKey);
  ~KeyScope();
  KeyScope(const KeyScope&) = delete;
  KeyScope& operator=(const KeyScope&) = delete;

 private:
  CString m_textKey;
  CString m_serverKey;
};

}  // namespace destest
