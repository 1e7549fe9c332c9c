// Settings files: what the string and number members of a flat JSON object give, on texts that
// Python's json module writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/testing/TempFolder.h"
#include "server/drawcore/KvDraw.h"

namespace {

using Map = std::map<std::string, std::string>;

// Writes the file with Debian's Python: `expression` is a Python expression giving the text.
std::string WriteWithPython(const kvtest::TempFolder& folder, const std::string& name,
                            const std::string& expression) {
  const std::string path = folder.File(name);
  const std::string script = folder.Write(name + ".py",
                                          "import json, sys\nopen(sys.argv[1], 'w', "
                                          "encoding='utf-8').write(" +
                                              expression + ")\n");
  const std::string command = "/usr/bin/python3 '" + script + "' '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return path;
}

TEST(KvDrawJson, FileOfPythonTakesTheTopLevelTextsAndNumbers) {
  kvtest::TempFolder folder("drawcore-json");
  ASSERT_FALSE(folder.Path().empty());
  const struct {
    const char* name;
    const char* expression;
    bool result;
    Map expected;
  } cases[] = {
      {"numbers.json",
       "json.dumps({'port': '8080', 'name': '图纸 \\\\ \"q\"', 'n': 12, 'r': 1.5e300, 'b': True, "
       "'z': None})",
       true,
       {{"port", "8080"}, {"name", "图纸 \\ \"q\""}, {"n", "12"}, {"r", "1.5e+300"}}},
      // A number is kept as the file writes it, whatever its value.
      {"ports.json",
       "json.dumps({'port': 8080, 'neg': -1, 'big': 70000, 'frac': 1.5, 'e': 1E2})",
       true,
       {{"port", "8080"}, {"neg", "-1"}, {"big", "70000"}, {"frac", "1.5"}, {"e", "100.0"}}},
      {"nested.json",
       "json.dumps({'sub': {'inner': 'x'}, 'list': ['a'], 'top': 'y'}, indent=2)",
       true,
       {{"top", "y"}}},
      {"duplicate.json",
       "'{' + json.dumps('a') + ': ' + json.dumps('1') + ', ' + json.dumps('a') +"
       " ': ' + json.dumps('2') + '}'",
       true,
       {{"a", "1"}}},
      // Texts are taken up to their first zero character.
      {"zero.json",
       "json.dumps({'a\\u0000b': 'x\\u0000y', 'c': 'd'})",
       true,
       {{"a", "x"}, {"c", "d"}}},
      {"onlynumbers.json", "json.dumps({'n': 1, 'sub': {'a': 'b'}})", true, {{"n", "1"}}},
      {"nostrings.json", "json.dumps({'b': False, 'z': None, 'sub': {'a': 'b'}})", false, {}},
      {"array.json", "json.dumps(['a', {'k': 'v'}])", false, {}},
      {"trailing.json", "json.dumps({'a': 'b'}) + ' x'", false, {}},
      {"unclosed.json", "json.dumps({'a': 'b'})[:-1]", false, {}},
      {"empty.json", "''", false, {}},
      {"null.json", "json.dumps(None)", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteWithPython(folder, c.name, c.expression);
    Map map;
    EXPECT_EQ(KvDraw::ParseJsonFormFile(path, map), c.result);
    EXPECT_EQ(map, c.expected);
    // The same text in memory gives the same.
    Map fromText;
    EXPECT_EQ(KvDraw::ParseJson(kvtest::ReadFile(path), fromText), c.result);
    EXPECT_EQ(fromText, c.expected);
  }
}

TEST(KvDrawJson, EntriesAlreadyInTheMapStayAndCountForTheResult) {
  kvtest::TempFolder folder("drawcore-json");
  ASSERT_FALSE(folder.Path().empty());
  const std::string duplicate =
      WriteWithPython(folder, "d.json", "'{\"a\": \"1\", \"a\": \"2\", \"b\": \"3\"}'");
  Map map{{"a", "0"}};
  EXPECT_TRUE(KvDraw::ParseJsonFormFile(duplicate, map));
  EXPECT_EQ(map, (Map{{"a", "0"}, {"b", "3"}}));

  // An array root adds nothing; the result is the map's, not the call's.
  const std::string array = WriteWithPython(folder, "a.json", "json.dumps([])");
  Map empty;
  EXPECT_FALSE(KvDraw::ParseJsonFormFile(array, empty));
  EXPECT_TRUE(empty.empty());
  Map held{{"k", "v"}};
  EXPECT_TRUE(KvDraw::ParseJsonFormFile(array, held));
  EXPECT_EQ(held, (Map{{"k", "v"}}));

  // A failed parse leaves the map as it was.
  EXPECT_FALSE(KvDraw::ParseJson("{\"x\": \"y\"", held));
  EXPECT_FALSE(KvDraw::ParseJson("", held));
  EXPECT_EQ(held, (Map{{"k", "v"}}));

  // A missing file.
  EXPECT_FALSE(KvDraw::ParseJsonFormFile(folder.File("missing.json"), held));
  EXPECT_EQ(held, (Map{{"k", "v"}}));
}

}  // namespace
