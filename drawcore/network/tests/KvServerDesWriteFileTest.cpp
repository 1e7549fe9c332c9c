// The conversion service's parameters: one record with 4-byte lengths, as the Python reference
// gives it, bare hexadecimal digits, the same from several threads at once.
#include "drawcore/network/KvServerDesWriteFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <thread>
#include <vector>

#include "drawcore/network/tests/DesTestSupport.h"

namespace {

std::string Parameters(const std::string& source, const std::string& guid) {
  return "{\"srcpath\":\"" + source + "\",\"outpath\":\"/tmp/kv\",\"newname\":\"" + guid +
         ".dwg\",\"kvw\":false,\"statusKey\":\"" + guid + "\",\"outlayout\":false}";
}

// Gives the digits, or an empty string when the cipher refuses. The length is passed along with
// the pointer, so the text is taken by its size and not by a search for its end.
std::string Enciphered(const std::string& text) {
  CStringA out;
  if (!KvServerDesWriteFile::EncryptToHex(CStringA(text.c_str(), static_cast<int>(text.size())),
                                          out))
    return {};
  return std::string(out.GetString(), static_cast<size_t>(out.GetLength()));
}

class ServerParameters : public ::testing::Test {
 protected:
  destest::KeyScope keys{L"Kv", L"KvCloud"};
};

}  // namespace

TEST_F(ServerParameters, TheyEqualTheReference) {
  std::mt19937 random(5);
  // 25599 bytes is the longest text these tests see accepted; one byte more is refused further
  // down.
  std::vector<std::string> texts = {Parameters("C:\\a b\\图纸.dwg", "0F1E2D3C"), "x",
                                    std::string(25599, 'z')};
  for (int i = 0; i < 40; ++i) {
    // Lengths run from 1 to 600 and bytes from 1 to 255, so no text is empty and none holds a zero
    // byte. The fixed seed gives the same texts in every run.
    std::string bytes(1 + random() % 600, '\0');
    for (char& ch : bytes) ch = static_cast<char>(1 + random() % 255);
    texts.push_back(bytes);
  }
  for (const CString& key : {CString(L"KvCloud"), CString(L"A1b2C3d")}) {
    destest::KeyScope scope(L"Kv", key);
    // All texts of one key go to the reference in one batch, and answers[i] belongs to texts[i].
    std::vector<std::string> requests;
    for (const std::string& text : texts)
      requests.push_back("server " + destest::Hex(destest::Narrow(key)) + " " + destest::Hex(text));
    const std::vector<std::string> answers = destest::AskReference(requests);
    for (size_t i = 0; i < texts.size(); ++i)
      ASSERT_TRUE(Enciphered(texts[i]) == answers[i])
          << "text " << i << " of " << texts[i].size() << " bytes";
  }
}

TEST_F(ServerParameters, ARecordHoldsBothLengthsAndTheWholeBlocks) {
  const std::string text = Parameters("/tmp/a.dwg", "00112233-4455").substr(0, 100);
  ASSERT_EQ(text.size(), 100u);
  const std::string digits = Enciphered(text);
  // 100 bytes fill 13 blocks of 8, which is 104 bytes. Two zero bytes follow, so the second length
  // is 106 (6A) beside the first, 100 (64), both low byte first. With the 8 bytes of lengths that
  // makes 114 bytes, or 228 digits.
  ASSERT_EQ(digits.size(), 228u);
  EXPECT_EQ(digits.substr(0, 16), "640000006A000000");
  EXPECT_EQ(digits.substr(224), "0000");
  EXPECT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(ServerParameters, EmptyLongOrUnkeyedTextsGiveNothing) {
  CStringA out = "kept";
  EXPECT_FALSE(KvServerDesWriteFile::EncryptToHex(CStringA(), out));
  EXPECT_FALSE(KvServerDesWriteFile::EncryptToHex(CStringA(std::string(25600, 'z').c_str()), out));
  EXPECT_EQ(out, CStringA("kept"));
  // The accepted keys have seven ASCII characters. These have eight, two, and seven with one
  // outside ASCII.
  for (const CString& bad : {CString(L"KvCloud!"), CString(L"Kv"), CString(L"KvClou图")}) {
    destest::KeyScope scope(L"Kv", bad);
    EXPECT_FALSE(KvServerDesWriteFile::EncryptToHex(CStringA("{}"), out));
  }
  EXPECT_EQ(out, CStringA("kept"));
}

// The conversion workers encipher at the same time: each call has a state of its own.
TEST_F(ServerParameters, ThreadsEncipherAtOnceWithTheSameResults) {
  std::vector<std::string> texts;
  for (int i = 0; i < 8; ++i) texts.push_back(Parameters("/tmp/" + std::to_string(i), "g"));
  std::vector<std::string> alone;
  for (const std::string& text : texts) alone.push_back(Enciphered(text));
  // Sized before the threads start, so each thread appends to its own inner vector and the outer
  // one never moves. That is why no lock is needed.
  std::vector<std::vector<std::string>> seen(texts.size());
  std::vector<std::thread> threads;
  for (size_t t = 0; t < texts.size(); ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) seen[t].push_back(Enciphered(texts[t]));
    });
  for (std::thread& thread : threads) thread.join();
  for (size_t t = 0; t < texts.size(); ++t)
    for (const std::string& each : seen[t]) ASSERT_EQ(each, alone[t]);
}
