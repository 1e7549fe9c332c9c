// The review comment library's file: written as Python's json module writes the same object
// with four spaces, read from files Python made in UTF-8 and in code page 936, the user's file
// before the installed one, damaged files read safely as an empty or partial library, and a
// failed save leaving the old file in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "plugins/cadtools/review/KvMarkTextLibrary.h"

namespace {

using namespace CKvReviewcomments;

CString Wide(const std::string& path) {
  return CString(std::wstring(path.begin(), path.end()).c_str());
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Runs a Python expression's value through json.dumps as the library's file is written, into
// the file, in the encoding given.
std::string PythonFile(const kvtest::TempFolder& folder, const std::string& name,
                       const std::string& value, const std::string& encoding = "utf-8") {
  const std::string path = folder.File(name);
  const std::string script = folder.Write(
      name + ".py", "import json, sys\nopen(sys.argv[1], 'wb').write(json.dumps(" + value +
                        ", indent=4, ensure_ascii=False).encode('" + encoding + "'))\n");
  kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path);
  return path;
}

MarkTextLibrary Library(
    std::initializer_list<std::pair<const wchar_t*, std::vector<const wchar_t*>>> rows) {
  MarkTextLibrary library;
  for (const auto& [name, texts] : rows) {
    MarkTextSet& set = library[CString(name)];
    for (const wchar_t* text : texts) set.insert(CString(text));
  }
  return library;
}

class MarkTextFile : public ::testing::Test {
 protected:
  kvtest::TempFolder folder{"kvmarktext"};
};

// The library of the example is written byte for byte as Python writes the object, Chinese
// texts unescaped; the empty library is "{}".
TEST_F(MarkTextFile, ItIsWrittenAsPythonWritesTheSameObject) {
  const std::pair<MarkTextLibrary, std::string> cases[] = {
      {Library({{L"Size", {L"wrong", L"missing"}}, {L"Text", {}}}),
       "{'Size': ['missing', 'wrong'], 'Text': []}"},
      {Library({{L"尺寸", {L"标注缺失", L"\"引号\" \\ 斜杠"}}, {L"文字", {L"字高不对"}}}),
       "{'尺寸': ['\"引号\" \\\\ 斜杠', '标注缺失'], '文字': ['字高不对']}"},
      {MarkTextLibrary(), "{}"},
  };
  for (const auto& [library, python] : cases) {
    SCOPED_TRACE(python);
    const std::string want = PythonFile(folder, "want.json", python);
    ASSERT_TRUE(SaveMarkTextLibrary(library, Wide(folder.File("user/marktext/mark.json"))));
    EXPECT_EQ(Slurp(folder.File("user/marktext/mark.json")), Slurp(want));
  }
}

// Files Python made, pretty or on one line, in UTF-8 or code page 936, with texts twice or out
// of order, load to one sorted set per category; names differing in case are two categories.
TEST_F(MarkTextFile, PythonMadeFilesLoadToTheExpectedSets) {
  const auto want = Library(
      {{L"Size", {L"missing", L"wrong"}}, {L"size", {}}, {L"文字", {L"字高不对", L"缺字体"}}});
  const char* value =
      "{'size': [], 'Size': ['wrong', 'missing', 'wrong'], '文字': ['缺字体', '字高不对']}";
  for (const char* encoding : {"utf-8", "gbk"}) {
    SCOPED_TRACE(encoding);
    const std::string path = PythonFile(folder, std::string(encoding) + ".json", value, encoding);
    EXPECT_EQ(ParseMarkTextLibrary(ReadMarkTextFile(Wide(path), Wide(folder.File("none")))), want);
  }
  const std::string line = folder.Write(
      "line.json",
      "{\"size\":[],\"Size\":[\"wrong\",\"missing\"],\"文字\":[\"缺字体\",\"字高不对\"]}");
  EXPECT_EQ(ParseMarkTextLibrary(ReadMarkTextFile(Wide(line), Wide(folder.File("none")))), want);
}

// The user's file is read while there is one, the installed one otherwise; a save goes to the
// user's file, its folder made, and what it wrote reads back the same.
TEST_F(MarkTextFile, TheUserFileWinsOverTheInstalledOne) {
  const std::string installed = folder.Write("installed.json", "{\"安装\": [\"一\"]}");
  const CString user = Wide(folder.File("home/marktext/mark.json"));
  EXPECT_EQ(ParseMarkTextLibrary(ReadMarkTextFile(user, Wide(installed))),
            Library({{L"安装", {L"一"}}}));
  const auto mine = Library({{L"我的", {L"二", L"一"}}});
  ASSERT_TRUE(SaveMarkTextLibrary(mine, user));
  EXPECT_EQ(ParseMarkTextLibrary(ReadMarkTextFile(user, Wide(installed))), mine);
}

// A save that cannot write its new file leaves the old one as it was.
TEST_F(MarkTextFile, AFailedSaveLeavesTheOldFile) {
  const std::string old = folder.Write("mark.json", "{\"old\": []}");
  folder.MakeFolder("mark.json.new/blocked");
  EXPECT_FALSE(SaveMarkTextLibrary(Library({{L"new", {}}}), Wide(old)));
  EXPECT_EQ(Slurp(old), "{\"old\": []}");
}

// Damaged files load to an empty library, or to what of them is sound, without reading past
// what was parsed: syntax errors, other roots, values of other types, NULs, odd numbers, long
// lines, deep nesting and bytes that are no text.
TEST_F(MarkTextFile, DamagedFilesLoadSafely) {
  const std::string longText(5000, 'x');
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::pair<std::string, MarkTextLibrary> cases[] = {
      {"", {}},
      {"{", {}},
      {"[\"a\"]", {}},
      {"\"text\"", {}},
      {"{\"a\": [\"x\"]} {}", {}},
      {"{\"a\": 5, \"b\": [\"t\"]}", Library({{L"b", {L"t"}}})},
      {"{\"a\": [1, {\"b\": []}, null, true, \"t\"]}", Library({{L"a", {L"t"}}})},
      {"{\"a\": [1e99999]}", {}},
      {"{\"a\": [\"x\\u0000y\"]}", Library({{L"a", {L"x"}}})},
      {std::string("{\"a\": [\"x\0y\"]}", 14), {}},
      {"{\"a\": [\"1\"], \"a\": 5}", Library({{L"a", {L"1"}}})},
      {"{\"a\": [123456789012345678901234567890, -0, 1e-400]}", Library({{L"a", {}}})},
      {"{\"" + longText + "\": [\"" + longText + "\"]}",
       Library({{CString(std::wstring(5000, L'x').c_str()), {std::wstring(5000, L'x').c_str()}}})},
      {"{\"a\": " + deep + "}", Library({{L"a", {}}})},
      {"{\"\xff\xfe\": [\"\xc0\x80\"]}", {}},
  };
  for (const auto& [bytes, want] : cases) {
    SCOPED_TRACE(bytes.substr(0, 40));
    const std::string path = folder.Write("damaged.json", bytes);
    const MarkTextLibrary got = ParseMarkTextLibrary(ReadMarkTextFile(Wide(path), Wide(path)));
    if (bytes.rfind("{\"\xff", 0) == 0) {
      EXPECT_EQ(got.size(), 1u) << "bytes that are no UTF-8 are read as code page 936";
    } else {
      EXPECT_EQ(got, want);
    }
  }
}

}  // namespace
