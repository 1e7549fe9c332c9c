// The control's language table: files loaded by language code, lookups with their fallbacks and
// their cached answers, and language variants of definition files.
#include "drawcore/core/KvDrawLanguage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/win/Format.h"

namespace {

class KvDrawLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { KvDrawLanguage::Free(); }
  void TearDown() override { KvDrawLanguage::Free(); }
  KvDrawLanguage& Table() { return *KvDrawLanguage::Instance(); }
  bool Load(const std::string& json, const char* code) {
    return Table().Load(folder.Write("language.json", json).c_str(), code);
  }
  kvtest::TempFolder folder{"kvlanguage"};
};

// A Python literal of the text: every character escaped, so nothing depends on the encoding of
// this source or of the script.
std::string PythonText(const std::wstring& text) {
  std::string literal = "'";
  for (wchar_t c : text) {
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(c));
    literal += escape;
  }
  return literal + "'";
}

// Python writes the file as a host's tools would: UTF-8 characters as they are, quotes and
// backslashes escaped by JSON.
TEST_F(KvDrawLanguageTest, AFileThatPythonWroteReadsBackTextForText) {
  if (std::system("test -x /usr/bin/python3") != 0) GTEST_SKIP() << "python3 is not installed";
  struct Row {
    const char* key;
    std::wstring text;
  };
  const Row rows[] = {
      {"Ok_Button", L"确定"},
      {"ID_QUOTE", L"他说\"好\"，'行'"},
      {"ID_PATH", L"C:\\图纸\\新建 文件夹\\a.dwg"},
      {"ID_MIXED", L"図面 도면 チャート — ✓ 𝄞 ü"},
      {"ID_FORMAT", L"%.2lf 毫米\n第二行\t制表"},
  };
  std::string script = "import json, sys\ntexts = {";
  for (const Row& row : rows)
    script += std::string("'") + row.key + "': " + PythonText(row.text) + ", ";
  script +=
      "}\nwith open(sys.argv[1], 'w', encoding='utf-8') as f:\n"
      "    json.dump({'zh': {'Ok_Button': 'x'}, 'en': texts}, f, ensure_ascii=False)\n";
  const std::string scriptFile = folder.Write("write.py", script);
  const std::string json = folder.File("kvdrawlanguage.json");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + scriptFile + " " + json).c_str()), 0);
  // The file holds the characters themselves, not \u escapes.
  ASSERT_NE(kvtest::ReadFile(json).find("\xE7\xA1\xAE\xE5\xAE\x9A"), std::string::npos);

  ASSERT_TRUE(Table().Load(json.c_str(), "en"));
  EXPECT_EQ(Table().GetLanguage(), CStringW(L"en"));
  for (const Row& row : rows)
    EXPECT_EQ(std::wstring(Table().GetString(row.key, L"默认", nullptr).GetString()), row.text)
        << row.key;
}

// What a load leaves: its answer, the language, and what lookups give.
TEST_F(KvDrawLanguageTest, LoadsAndTheirFallbacks) {
  struct Row {
    const char* name;
    const char* json;  // null: no file
    const char* code;
    bool loaded;
    const wchar_t* language;
    const wchar_t* withEnglish;     // GetString("Ok_Button", L"确定", L"OK")
    const wchar_t* withoutEnglish;  // GetString("Ok_Button", L"确定", nullptr)
  };
  const Row rows[] = {
      {"english", R"({"en": {"Ok_Button": "Okay"}})", "en", true, L"en", L"Okay", L"Okay"},
      {"no member en", R"({"fr": {"Ok_Button": "D'accord"}})", "en", false, L"en", L"OK", L"确定"},
      {"Chinese is built in", R"({"zh": {"Ok_Button": "好"}})", "zh", true, L"", L"确定", L"确定"},
      {"member is a text", R"({"en": "Okay"})", "en", false, L"", L"确定", L"确定"},
      {"not JSON", R"({"en": {"Ok_Button": "Okay")", "en", false, L"", L"确定", L"确定"},
      {"empty file", "", "en", false, L"", L"确定", L"确定"},
      {"no file", nullptr, "en", false, L"", L"确定", L"确定"},
      {"root is a list", R"(["en"])", "en", false, L"en", L"OK", L"确定"},
      {"first member of the code", R"({"en": {"Ok_Button": "A"}, "en": {"Ok_Button": "B"}})", "en",
       true, L"en", L"A", L"A"},
      {"first of a repeated key", R"({"en": {"Ok_Button": "A", "Ok_Button": "B"}})", "en", true,
       L"en", L"A", L"A"},
      {"codes are exact", R"({"EN": {"Ok_Button": "Okay"}})", "en", false, L"en", L"OK", L"确定"},
      {"a number is no text", R"({"en": {"Ok_Button": 5, "x": "y"}})", "en", true, L"en", L"OK",
       L"确定"},
      {"byte-order mark", "\xEF\xBB\xBF{\"en\": {\"Ok_Button\": \"Okay\"}}", "en", true, L"en",
       L"Okay", L"Okay"},
      // Bytes of another code page are no UTF-8: the file is refused, not shown garbled.
      {"not UTF-8", "{\"en\": {\"Ok_Button\": \"\xC8\xB7\xB6\xA8\"}}", "en", false, L"", L"确定",
       L"确定"},
  };
  for (const Row& row : rows) {
    const std::string path =
        row.json != nullptr ? folder.Write("table.json", row.json) : folder.File("missing.json");
    EXPECT_EQ(Table().Load(path.c_str(), row.code), row.loaded) << row.name;
    EXPECT_EQ(Table().GetLanguage(), CStringW(row.language)) << row.name;
    EXPECT_EQ(Table().GetString("Ok_Button", L"确定", L"OK"), CStringW(row.withEnglish))
        << row.name;
    EXPECT_EQ(Table().GetString("Ok_Button", L"确定", nullptr), CStringW(row.withoutEnglish))
        << row.name;
  }
}

TEST_F(KvDrawLanguageTest, WithoutATableLookupsGiveTheirDefaults) {
  EXPECT_EQ(Table().GetString("Ok_Button", nullptr, nullptr), CStringW());
  EXPECT_EQ(Table().GetString("Ok_Button", L"确定", L"OK"), CStringW(L"确定"));
  EXPECT_EQ(Table().GetString(nullptr, L"确定", L"OK"), CStringW(L"确定"));
  EXPECT_EQ(Table().GetLanguage(), CStringW());
  EXPECT_FALSE(Table().Load("", "en"));
  EXPECT_FALSE(Table().Load(nullptr, "en"));
  EXPECT_FALSE(Table().Load(folder.Path().c_str(), "en")) << "a folder is no file";
  EXPECT_FALSE(Table().Load("/dev/zero", "en")) << "a device is no file";
  const std::string pipe = folder.File("pipe.json");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_FALSE(Table().Load(pipe.c_str(), "en")) << "a pipe is no file";
}

// A lookup's answer keeps its address; a later load changes what it holds once the key is asked
// again, a longer text included, and an answer held across loads stays readable.
TEST_F(KvDrawLanguageTest, AnAnswerKeepsItsAddressAcrossLoads) {
  ASSERT_TRUE(Load(R"({"en": {"Ok_Button": "OK"}, "de": {"Ok_Button": "Einverstanden"}})", "en"));
  const CStringW& first = Table().GetString("Ok_Button", L"确定", nullptr);
  EXPECT_EQ(&Table().GetString("Ok_Button", L"确定", nullptr), &first);
  EXPECT_EQ(first, CStringW(L"OK"));
  const CStringW& fallback = Table().GetString("ID_NONE", L"无", nullptr);
  EXPECT_EQ(&Table().GetString("ID_NONE", L"无", nullptr), &fallback);

  ASSERT_TRUE(Load(R"({"en": {"Ok_Button": "OK"}, "de": {"Ok_Button": "Einverstanden"}})", "de"));
  EXPECT_EQ(first, CStringW(L"OK")) << "refreshed only when asked again";
  EXPECT_EQ(&Table().GetString("Ok_Button", L"确定", nullptr), &first);
  EXPECT_EQ(first, CStringW(L"Einverstanden"));
  EXPECT_EQ(fallback, CStringW(L"无"));
}

TEST_F(KvDrawLanguageTest, AFileHasALanguageVariantBesideIt) {
  const std::string menu = folder.Write("kvdraw.mnu", "menu");
  const CString path(WinMultiByteToWide(menu, CP_UTF8).c_str());
  EXPECT_EQ(Table().LanguageFilePath(path), path) << "no language";
  ASSERT_TRUE(Load(R"({"en": {"Ok_Button": "OK"}})", "en"));
  EXPECT_EQ(Table().LanguageFilePath(path), path) << "no variant";
  const std::string variant = folder.Write("kvdraw.mnu_en", "menu");
  EXPECT_EQ(Table().LanguageFilePath(path), CString(WinMultiByteToWide(variant, CP_UTF8).c_str()));
  // Written with the other separator, the variant is found all the same and given with "/".
  CString backslashed = path;
  backslashed.Replace(L'/', L'\\');
  EXPECT_EQ(Table().LanguageFilePath(backslashed),
            CString(WinMultiByteToWide(variant, CP_UTF8).c_str()));
  ASSERT_TRUE(Table().Load("", "zh"));
  EXPECT_EQ(Table().LanguageFilePath(path), path) << "the built-in language has no variants";
}

// The kernel hears the table's texts through the same lookups; a key the table lacks is no text.
TEST_F(KvDrawLanguageTest, TheKernelAsksTheTableByKey) {
  ASSERT_TRUE(Load(R"({"en": {"ID_ARX_kRed": "Red"}})", "en"));
  CStringW text;
  EXPECT_TRUE(Table().GetLanguageString("ID_ARX_kRed", text));
  EXPECT_EQ(text, CStringW(L"Red"));
  EXPECT_FALSE(Table().GetLanguageString("ID_ARX_kBlue", text));
  EXPECT_FALSE(Table().GetLanguageString(nullptr, text));
}

}  // namespace
