// The control's enciphered texts: "{<" hexadecimal record ">}", the same as the Python reference
// gives, read back to the text, and every malformed form read as the empty text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "drawcore/network/CDesReadFileTmp.h"
#include "drawcore/network/CDesWriteFileTmp.h"
#include "drawcore/network/KvDesCipher.h"
#include "drawcore/network/tests/DesTestSupport.h"
#include "platform/win/CodePage.h"

namespace {

std::string Ansi(const CString& text) {
  return WinWideToMultiByte(std::wstring_view(text.GetString(), text.GetLength()), CP_ACP);
}

// Texts whose ANSI form converts back to them: letters, marks, digits and common Chinese.
CString RandomText(std::mt19937& random, int mostBytes) {
  static const wchar_t kPieces[] = L"abcXYZ09:/._-?=&% 图纸地址中文测试";
  const int wanted = 1 + static_cast<int>(random() % static_cast<unsigned>(mostBytes));
  CString text;
  while (true) {
    const wchar_t ch = kPieces[random() % (sizeof kPieces / sizeof kPieces[0] - 1)];
    const int bytes = ch < 128 ? 1 : 2;
    if (static_cast<int>(Ansi(text).size()) + bytes > wanted) break;
    text += ch;
  }
  if (text.IsEmpty()) text = L"a";
  return text;
}

class DesTexts : public ::testing::Test {
 protected:
  destest::KeyScope keys{L"Kv", L"KvCloud"};
};

std::string ReferenceRequest(const char* kind, const CString& key, const CString& text) {
  return std::string(kind) + " " + destest::Hex(destest::Narrow(key)) + " " +
         destest::Hex(Ansi(text));
}

// The ANSI bytes of a text are enciphered under the key block, whatever the setting holds.
CString Enciphered(const CString& text, const CString& key) {
  destest::KeyScope scope(key, L"KvCloud");
  return CDesWriteFileTmp::EncryptToHex(text);
}

}  // namespace

TEST_F(DesTexts, TheyEqualTheReferenceAndReadBack) {
  std::mt19937 random(4242);
  const CString keys[] = {L"Kv", L"q7", L"~!"};
  std::vector<CString> texts;
  std::vector<std::string> requests;
  for (int i = 0; i < 240; ++i) {
    texts.push_back(RandomText(random, 248));
    requests.push_back(ReferenceRequest("text", keys[i % 3], texts.back()));
  }
  const std::vector<std::string> answers = destest::AskReference(requests);
  for (size_t i = 0; i < texts.size(); ++i) {
    const CString written = Enciphered(texts[i], keys[i % 3]);
    ASSERT_EQ(destest::Narrow(written), answers[i]) << "text " << i;
    destest::KeyScope scope(keys[i % 3], L"KvCloud");
    ASSERT_TRUE(CDesReadFileTmp::DecryptFromHex(written) == texts[i]);
  }
}

// Lengths: two length bytes, the whole blocks and two zero bytes, each byte two digits, and
// the four marks. A record keeps its lengths in one byte: 248 ANSI bytes are the most.
TEST_F(DesTexts, SizesFollowTheBlocksAndLongTextsGiveTheEmptyText) {
  const struct {
    CString text;
    int characters;
  } cases[] = {
      {L"a", 28},
      {L"http://a", 28},
      {L"中文测试", 28},
      {L"http://ab", 44},
      {CString(L'x', 248), 4 + 2 * (2 + 248 + 2)},
      {CString(L'图', 124), 4 + 2 * (2 + 248 + 2)},
      {CString(L'x', 249), 0},
      {CString(L'图', 125), 0},
      {CString(L'x', 1025), 0},
      {CString(L'图', 1024), 0},
      {CString(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.GetLength());
    const CString written = CDesWriteFileTmp::EncryptToHex(c.text);
    EXPECT_EQ(written.GetLength(), c.characters);
    if (c.characters > 0) {
      EXPECT_TRUE(CDesReadFileTmp::DecryptFromHex(written) == c.text);
    }
  }
}

TEST_F(DesTexts, ReadingTellsPlainTextsFromBadRecords) {
  const CString address = L"http://a/b.dwg";
  const std::string good = destest::Narrow(CDesWriteFileTmp::EncryptToHex(address));
  const std::string record = destest::Bytes(good.substr(2, good.size() - 4));
  ASSERT_EQ(record.size(), 2u + 16u + 2u);
  const auto framed = [](const std::string& bytes) {
    return CString(("{<" + destest::Hex(bytes) + ">}").c_str());
  };
  const auto withLengths = [&](int n, int stored) {
    return framed(std::string(1, static_cast<char>(n)) + std::string(1, static_cast<char>(stored)) +
                  record.substr(2));
  };
  std::string lower = good;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));

  const struct {
    const char* name;
    CString text;
    CString read;
  } cases[] = {
      {"a path", L"C:\\drawings\\a.dwg", L"C:\\drawings\\a.dwg"},
      {"only the opening marks", L"{<4142", L"{<4142"},
      {"three characters", L"{<}", L"{<}"},
      {"the marks alone", L"{<>}", L""},
      {"an odd count", L"{<ABC>}", L""},
      {"a non-digit", L"{<0G>}", L""},
      {"lower-case digits", CString(lower.c_str()), address},
      {"doubled marks", CString(("{<<{" + good.substr(2, good.size() - 4) + "}>>}").c_str()),
       address},
      {"no plain bytes", withLengths(0, 18), L""},
      {"a plain length not below the stored one", withLengths(18, 18), L""},
      {"a stored length past the bytes", withLengths(14, 19), L""},
      {"a stored length short of the blocks", withLengths(14, 15), L""},
      {"the stored length of the blocks alone", withLengths(14, 16), address},
      {"one length byte", framed(record.substr(0, 1)), L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(CDesReadFileTmp::DecryptFromHex(c.text) == c.read)
        << destest::Narrow(CDesReadFileTmp::DecryptFromHex(c.text));
  }
}

// Records whose stored length was found by looking for three zero bytes after the blocks read
// back as long as that length covers the blocks. When the enciphered blocks themselves end in
// three zero bytes, such a length cuts the last block short: that record gives the empty text,
// and the writer keeps the whole blocks, so the same text round trips.
TEST_F(DesTexts, RecordsEndedByAZeroRunReadBackUnlessTheyCutTheBlocks) {
  std::mt19937 random(77);
  std::vector<CString> texts;
  std::vector<std::string> requests;
  for (int i = 0; i < 60; ++i) {
    texts.push_back(RandomText(random, 120));
    requests.push_back(ReferenceRequest("scan", L"Kv", texts.back()));
  }
  // A block that enciphers to one ending in three zero bytes, found by deciphering such blocks
  // until the plain bytes are printable.
  const uint8_t key[8] = {'K', 'v', 0, 0, 0, 0, 0, 0};
  KvDesCipher cipher;
  cipher.DesSetSubKeys(key);
  std::string cut;
  for (int tries = 0; tries < 200000 && cut.empty(); ++tries) {
    uint8_t block[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int b = 0; b < 5; ++b) block[b] = static_cast<uint8_t>(random());
    cipher.DesDecryptBlock(block, block);
    bool printable = true;
    for (uint8_t b : block) printable = printable && b >= 0x20 && b < 0x7F;
    if (printable) cut.assign(reinterpret_cast<const char*>(block), 8);
  }
  ASSERT_EQ(cut.size(), 8u);
  const CString cutText(cut.c_str());
  requests.push_back(ReferenceRequest("scan", L"Kv", cutText));

  const std::vector<std::string> answers = destest::AskReference(requests);
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_TRUE(CDesReadFileTmp::DecryptFromHex(CString(answers[i].c_str())) == texts[i]) << i;
  ASSERT_EQ(answers.back().substr(0, 6), "{<0807") << "the zero run ends at byte 7";
  EXPECT_TRUE(CDesReadFileTmp::DecryptFromHex(CString(answers.back().c_str())).IsEmpty());
  const CString written = CDesWriteFileTmp::EncryptToHex(cutText);
  EXPECT_EQ(destest::Narrow(written).substr(0, 6), "{<080A");
  EXPECT_TRUE(CDesReadFileTmp::DecryptFromHex(written) == cutText);
}

// A text is read back only with its own key; a key setting that is not two ASCII characters
// neither writes nor reads.
TEST_F(DesTexts, OnlyTheirOwnKeyReadsThem) {
  const CString address = L"http://example.invalid/drawing.dwg";
  const CString written = Enciphered(address, L"q7");
  {
    destest::KeyScope other(L"q8", L"KvCloud");
    EXPECT_FALSE(CDesReadFileTmp::DecryptFromHex(written) == address);
  }
  for (const CString& bad : {CString(L"q"), CString(L"q78"), CString(L"图a")}) {
    destest::KeyScope scope(bad, L"KvCloud");
    EXPECT_TRUE(CDesWriteFileTmp::EncryptToHex(address).IsEmpty());
    EXPECT_TRUE(CDesReadFileTmp::DecryptFromHex(written).IsEmpty());
  }
}

TEST(DesTextBuffers, TheReaderCopiesWhatRemains) {
  CDesReadFileTmp empty(nullptr, 0);
  char out[8] = {};
  EXPECT_EQ(empty.Read(out, 4), 0);
  CDesReadFileTmp reader("abcde", 5);
  EXPECT_EQ(reader.Read(out, 0), 0);
  EXPECT_EQ(reader.Read(out, -1), 0);
  EXPECT_EQ(reader.Read(out, 3), 3);
  EXPECT_EQ(std::string(out, 3), "abc");
  EXPECT_EQ(reader.Read(out, 8), 2);
  EXPECT_EQ(std::string(out, 2), "de");
  EXPECT_EQ(reader.Read(out, 1), 0);

  CDesWriteFileTmp writer;
  writer.Write("ab", 2);
  writer.Write("x", 0);
  writer.Write("cde", 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(writer.GetData()), writer.GetLength()),
            "abcde");
}
