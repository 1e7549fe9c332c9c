// The cloud-data program's parameter text and the run of the program, against the program's
// test stand-in (modules/clouddata), which deciphers what it gets and records it.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadshell/cloud/KvCloudDataProgram.h"
#include "drawcore/network/KvDesText.h"
#include "platform/testing/EnvironmentScope.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"
#include "platform/win/Profile.h"

namespace {

struct Record {
  int32_t plain = 0;
  int32_t stored = 0;
  std::vector<uint8_t> data;
};

Record ReadRecord(const CStringA& hex) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i + 1 < hex.GetLength(); i += 2) {
    bytes.push_back(
        static_cast<uint8_t>(std::stoi(std::string(hex.GetString() + i, 2), nullptr, 16)));
  }
  Record record;
  if (bytes.size() < 8) return record;
  for (int i = 3; i >= 0; --i) {
    record.plain = record.plain * 256 + bytes[static_cast<size_t>(i)];
    record.stored = record.stored * 256 + bytes[static_cast<size_t>(4 + i)];
  }
  record.data.assign(bytes.begin() + 8, bytes.end());
  return record;
}

std::string Decipher(Record record) {
  uint8_t key[8];
  if (!KvDesText::MakeKeyBlock(KvCloudData::GetKey(), 7, key)) return "(no key)";
  KvDesText::DecipherBlocks(key, record.data.data(), KvDesText::BlockCount(record.plain));
  return std::string(reinterpret_cast<const char*>(record.data.data()),
                     static_cast<size_t>(record.plain));
}

// A profile of the test's own, which the stand-in, a process of its own, reads as well.
class CloudDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(m_profile);
    KvCloudData::SetProgramPath(KV_CLOUDDATA_DOUBLE);
  }
  void TearDown() override {
    KvCloudData::SetProgramPath(std::string());
    WinSetProfilePath(std::string());
  }
  kvtest::TempFolder m_folder{"kvclouddata"};
  std::string m_profile = m_folder.File("profile.ini");
  kvtest::EnvironmentScope m_profileForChild{"KVCAD_PROFILE", m_profile};
};

}  // namespace

TEST_F(CloudDataTest, TheRecordHoldsWholeBlocksAndTwoZerosWhateverTheCipherGives) {
  const struct {
    int bytes;
    int digits;
  } cases[] = {{1, 36}, {8, 36}, {9, 52}, {100, 228}, {25599, 2 * (8 + 25600 + 2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string text;
    for (int i = 0; i < c.bytes; ++i) text += static_cast<char>('a' + i % 26);
    CStringA hex;
    ASSERT_TRUE(EncryptParamToHex(CStringA(text.c_str()), hex));
    EXPECT_EQ(hex.GetLength(), c.digits);
    EXPECT_EQ(std::string(hex.GetString()).find_first_not_of("0123456789ABCDEF"),
              std::string::npos);
    const Record record = ReadRecord(hex);
    EXPECT_EQ(record.plain, c.bytes);
    EXPECT_EQ(record.stored, 8 * ((c.bytes + 7) / 8) + 2);
    EXPECT_EQ(Decipher(record), text);
  }
  // A text whose last enciphered byte is zero: a length found by looking for three zero bytes
  // would cut the record there or take in one zero less.
  bool found = false;
  for (int i = 0; i < 20000 && !found; ++i) {
    const std::string text = "{\"srcpath\":\"" + std::to_string(i) + "\"}";
    CStringA hex;
    ASSERT_TRUE(EncryptParamToHex(CStringA(text.c_str()), hex));
    const Record record = ReadRecord(hex);
    const size_t blocks = 8 * static_cast<size_t>(KvDesText::BlockCount(record.plain));
    if (record.data[blocks - 1] != 0) continue;
    found = true;
    EXPECT_EQ(record.stored, static_cast<int32_t>(blocks + 2));
    EXPECT_EQ(record.data.size(), blocks + 2);
    EXPECT_EQ(Decipher(record), text);
  }
  EXPECT_TRUE(found);
}

TEST_F(CloudDataTest, TextsThatCannotBeEncipheredGiveFalse) {
  CStringA out("kept");
  EXPECT_FALSE(EncryptParamToHex(CStringA(), out));
  EXPECT_EQ(std::string(out.GetString()), "kept");
  EXPECT_FALSE(EncryptParamToHex(CStringA(std::string(25600, 'x').c_str()), out));
  EXPECT_TRUE(out.IsEmpty());
  // The key is a setting; one that is not seven ASCII characters enciphers nothing.
  for (const wchar_t* key : {L"short", L"muchtoolong", L"密钥密钥密钥密"}) {
    WinWriteProfileString(KvCloudData::kSection, KvCloudData::kKeyValue, key);
    out = "kept";
    EXPECT_FALSE(EncryptParamToHex(CStringA("{}"), out));
    EXPECT_TRUE(out.IsEmpty());
  }
}

TEST_F(CloudDataTest, TheHelperReadsPathsWithBackslashesQuotesAndChineseAsJson) {
  if (!std::filesystem::exists(KV_CLOUDDATA_DOUBLE)) GTEST_SKIP() << "no cloud-data stand-in";
  // Another key than the default, shared through the profile with the helper.
  WinWriteProfileString(KvCloudData::kSection, KvCloudData::kKeyValue, L"Other7k");
  const std::string record = m_folder.File("record.txt");
  kvtest::EnvironmentScope recording("KV_CLOUDDATA_RECORD", record);
  const std::string source = m_folder.Write("图纸 \"一\" a\\b's.dwg", "not read");
  KvCloudData::Parameters parameters;
  parameters.srcpath = source;
  parameters.outpath = m_folder.Path();
  parameters.newname = "{0A}.dwg";
  parameters.statusKey = "{0A}";
  const CStringA text = KvCloudData::MakeParameters(parameters);
  const CStringA answer = RunCloudDataProgram(text);

  // The text as the helper deciphered it, read by Python's JSON reader from the ANSI code page.
  const std::string python = kvtest::CommandOutput(
      "/usr/bin/python3 -c 'import json,sys,os; d=json.loads(open(sys.argv[1],encoding=\"gbk\")"
      ".readline()); print(list(d)); print(os.path.basename(d[\"srcpath\"])); "
      "print(d[\"kvw\"], d[\"outlayout\"])' " +
      record);
  EXPECT_EQ(python,
            "['srcpath', 'outpath', 'newname', 'kvw', 'statusKey', 'outlayout']\n"
            "图纸 \"一\" a\\b's.dwg\nFalse False\n");

  rapidjson::Document document;
  ASSERT_TRUE(KvCloudData::ReadAnswer(answer.GetString(), document)) << answer.GetString();
  ASSERT_TRUE(document.IsObject());
  EXPECT_EQ(document["code"].GetInt(), 0);
  ASSERT_EQ(document["names"].Size(), 2u);
  for (const auto& name : document["names"].GetArray()) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(name.GetString())));
  }
}

TEST_F(CloudDataTest, ATextTooLongRunsNothing) {
  const std::string record = m_folder.File("record.txt");
  kvtest::EnvironmentScope recording("KV_CLOUDDATA_RECORD", record);
  EXPECT_TRUE(RunCloudDataProgram(CStringA(std::string(25600, 'x').c_str())).IsEmpty());
  // Nor does a text whose digits pass the command line's 4096 bytes.
  EXPECT_TRUE(RunCloudDataProgram(CStringA(std::string(3000, 'x').c_str())).IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(record));
}

TEST(CloudDataAnswer, StandardJsonFirstThenTheHelpersQuotedForm) {
  const struct {
    const char* answer;
    bool reads;
    const char* firstName;
  } cases[] = {
      {R"({"code":0,"names":["C:\\a\\b.kvb"],"message":"it's \"done\""})", true, "C:\\a\\b.kvb"},
      {R"("{"code":0,"names":["C:\a\b.kvb"]}")", true, "C:\\a\\b.kvb"},
      {R"({"code":0,"names":["/tmp/it's.kvb"]})", true, "/tmp/it's.kvb"},
      {"not json", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    rapidjson::Document document;
    ASSERT_EQ(KvCloudData::ReadAnswer(c.answer, document), c.reads);
    if (c.reads) {
      EXPECT_STREQ(document["names"][0].GetString(), c.firstName);
    }
  }
}
