/*
 * Feeds request lines to the Python reference in a single run and supplies the conversions and key
 * guard that go with it. Answers are matched to requests by position alone. The key settings live
 * in the shared KvDrawData object, so nested KeyScope objects must end in reverse order of
 * creation.
 */
#include "drawcore/network/tests/DesTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace destest {

std::vector<std::string> AskReference(const std::vector<std::string>& requests) {
  kvtest::TempFolder folder("kvdes");
  std::string input;
  for (const std::string& line : requests) input += line + "\n";
  const std::string path = folder.Write("requests.txt", input);
  const std::string output =
      kvtest::CommandOutput(std::string("/usr/bin/python3 ") + KV_DES_REFERENCE + " < " + path);
  std::vector<std::string> answers;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) answers.push_back(line);
  EXPECT_EQ(answers.size(), requests.size())
      << "the Python reference " KV_DES_REFERENCE " did not answer every request";
  // The check above does not stop the test, so missing answers become empty strings and callers
  // can index by request number.
  answers.resize(requests.size());
  return answers;
}

std::string Hex(const uint8_t* bytes, size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

std::string Hex(const std::string& bytes) {
  return Hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Narrow(const CString& text) {
  std::string out;
  // Keeps the low byte of each character, so ASCII passes unchanged.
  for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text.GetAt(i));
  return out;
}

std::string Bytes(const std::string& hex) {
  std::string out;
  // An unpaired last digit is dropped: "ABC" gives the single byte 0xAB.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

KeyScope::KeyScope(const CString& textKey, const CString& serverKey)
    : m_textKey(KvDrawData::Get().desTextKey), m_serverKey(KvDrawData::Get().desServerKey) {
  KvDrawData::Get().desTextKey = textKey;
  KvDrawData::Get().desServerKey = serverKey;
}

KeyScope::~KeyScope() {
  KvDrawData::Get().desTextKey = m_textKey;
  KvDrawData::Get().desServerKey = m_serverKey;
}

}  // namespace destest
