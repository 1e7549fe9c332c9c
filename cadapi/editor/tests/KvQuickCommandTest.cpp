// Quick commands: reading alias files with groups and descriptions, merging, and the order in
// which start-up tries its files.
#include "cadapi/editor/KvQuickCommand.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/core/KvBaseDll.h"

namespace {

// A private scratch folder, removed with its files at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvquickXXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string path = *this / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

 private:
  std::string m_path;
};

const char kFile[] =
    "// comment\r\n"
    "; comment\r\n"
    "\r\n"
    "(\"Draw\")\r\n"
    "(\"LINE,Line\" \"l\" \"LI\")\r\n"
    "  (\"COPY\" \"CO\" \"\" \"CP\")\t\r\n"
    "(\"A,B,C\" \"ABC\")\n"
    "(\"ERASE\" \"L\" \"E\")\r\n"
    "(\"Modify\")\r\n"
    "(\"MOVE,Move it\" \"m\" \"a2\" \"a3\" \"a4\" \"a5\" \"a6\" \"a7\" \"a8\" \"a9\" \"a10\" "
    "\"a11\" "
    "\"a12\" \"a13\" \"a14\" \"a15\" \"a16\" \"a17\" \"a18\" \"a19\" \"a20\")\r\n";

CString Path(const std::string& path) { return CString(CStringA(path.c_str())); }

using Strings = std::vector<CString>;

TEST(KvQuickCommand, AFileGivesAliasesCommandsAndGroups) {
  Scratch folder;
  const std::string file = folder.Write("aliases.txt", kFile);
  KvQuickCommand::AliasMap aliases{{_T("OLD"), _T("GONE")}};
  KvQuickCommand::ListMap commands;
  KvQuickCommand::ListMap groups;
  ASSERT_EQ(Kv::ReadQuickCommandFile(Path(file), aliases, &commands, &groups), 1);

  const KvQuickCommand::AliasMap expected{{_T("L"), _T("LINE")},  {_T("LI"), _T("LINE")},
                                          {_T("CO"), _T("COPY")}, {_T("ABC"), _T("A,B,C")},
                                          {_T("E"), _T("ERASE")}, {_T("M"), _T("MOVE")},
                                          {_T("A2"), _T("MOVE")}, {_T("A19"), _T("MOVE")}};
  for (const auto& [alias, command] : expected) {
    ASSERT_EQ(aliases.count(alias), 1u) << CStringA(alias).GetString();
    EXPECT_EQ(aliases[alias], command) << CStringA(alias).GetString();
  }
  // The old map is gone; an empty item ends a row's aliases; a row holds at most 19 aliases.
  EXPECT_EQ(aliases.count(_T("OLD")), 0u);
  EXPECT_EQ(aliases.count(_T("CP")), 0u);
  EXPECT_EQ(aliases.count(_T("A20")), 0u);
  EXPECT_EQ(aliases.size(), 6u + 18u);  // L LI CO ABC E M, then A2 to A19

  EXPECT_EQ(commands[_T("LINE")], (Strings{_T("Line"), _T("L"), _T("LI")}));
  EXPECT_EQ(commands[_T("COPY")], (Strings{_T(""), _T("CO")}));
  EXPECT_EQ(commands[_T("A,B,C")], (Strings{_T(""), _T("ABC")}));
  // An alias defined before stays with its first command, but the row still lists it.
  EXPECT_EQ(commands[_T("ERASE")], (Strings{_T(""), _T("L"), _T("E")}));
  EXPECT_EQ(commands[_T("MOVE")].front(), CString(_T("Move it")));
  EXPECT_EQ(groups[_T("Draw")], (Strings{_T("LINE"), _T("COPY"), _T("A,B,C"), _T("ERASE")}));
  EXPECT_EQ(groups[_T("Modify")], (Strings{_T("MOVE")}));

  // Without list maps only the aliases are read; a missing file reports and empties the map.
  KvQuickCommand::AliasMap plain;
  EXPECT_EQ(Kv::ReadQuickCommandFile(Path(file), plain, nullptr, nullptr), 1);
  EXPECT_EQ(plain, aliases);
  EXPECT_EQ(Kv::ReadQuickCommandFile(Path(folder / "missing.txt"), plain, nullptr, nullptr), 0);
  EXPECT_TRUE(plain.empty());
  EXPECT_EQ(Kv::ReadQuickCommandFile(CString(), plain, nullptr, nullptr), 0);
}

TEST(KvQuickCommand, StartUpTriesTheConfiguredFileThenTheLibraryFolders) {
  struct Row {
    const char* what;
    bool configured;  // a configured file that reads
    bool ini;
    bool txt;
    Strings present;
    Strings absent;
  };
  const Row rows[] = {
      // The configured file's aliases win; the folder's table file only adds; no ini file.
      {"configured", true, true, true, {_T("C"), _T("T")}, {_T("I")}},
      {"ini", false, true, true, {_T("I")}, {_T("T"), _T("C")}},
      {"txt", false, false, true, {_T("T")}, {_T("I"), _T("C")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Scratch folder;
    std::string configured = folder / "absent.txt";
    if (row.configured) configured = folder.Write("mine.txt", "(\"CIRCLE\" \"C\" \"S\")\r\n");
    if (row.ini) folder.Write("QuickCommand.ini", "(\"INSERT\" \"I\" \"S\")\r\n");
    if (row.txt) folder.Write("QuickCommand.txt", "(\"TEXT\" \"T\" \"S\")\r\n");
    KvQuickCommand table;
    table.LoadAtStart(Path(configured), Path(folder.Path()));
    for (const CString& alias : row.present) EXPECT_FALSE(table.GetCommand(alias).IsEmpty());
    for (const CString& alias : row.absent) EXPECT_TRUE(table.GetCommand(alias).IsEmpty());
    EXPECT_EQ(table.GetCommand(_T("S")), CString(row.configured ? _T("CIRCLE")
                                                 : row.ini      ? _T("INSERT")
                                                                : _T("TEXT")));
  }
}

TEST(KvQuickCommand, MergingKeepsKnownAliasesAndServerModeReadsNothing) {
  Scratch folder;
  const std::string first = folder.Write("first.txt", "(\"LINE\" \"L\")\r\n");
  const std::string second = folder.Write("second.txt", "(\"LAYER\" \"L\" \"LA\")\r\n");
  KvQuickCommand table;
  ASSERT_EQ(table.LoadFromFile(Path(first)), 1);
  EXPECT_TRUE(table.MergeFile(Path(second)));
  EXPECT_EQ(table.GetCommand(_T("L")), CString(_T("LINE")));
  EXPECT_EQ(table.GetCommand(_T("LA")), CString(_T("LAYER")));
  EXPECT_TRUE(table.GetCommand(_T("la")).IsEmpty());  // callers upper-case the name

  const bool server = Kv::isServerMode();
  Kv::setServerMode(true);
  EXPECT_EQ(table.LoadFromFile(Path(second)), 0);
  table.LoadAtStart(Path(second), Path(folder.Path()));
  Kv::setServerMode(server);
  EXPECT_EQ(table.GetCommand(_T("L")), CString(_T("LINE")));
}

}  // namespace
