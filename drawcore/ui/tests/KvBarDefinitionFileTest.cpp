// The definition files' rows: the first row's settings, the item columns of the three formats,
// which rows are kept, GBK captions, refused files and the ids the bars give their items.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/core/KvBaseDll.h"
#include "base/core/KvError.h"
#include "drawcore/ui/KvBarCommandIds.h"
#include "drawcore/ui/KvBarDefinitionFile.h"
#include "drawcore/ui/KvBarRow.h"
#include "drawcore/ui/KvBarRowRules.h"
#include "drawcore/ui/KvToolBarFileReader.h"
#include "drawcore/ui/tests/BarTestSupport.h"
#include "platform/testing/PythonCheck.h"
#include "platform/ui/UiResources.h"

using bartest::Utf8;
using bartest::Wide;

namespace {

KvBarRowRules RulesWith(std::set<std::wstring> registered, bool propertyWindow = false,
                        bool saveItems = false) {
  return KvBarRowRules(
      [registered](const CString& command) {
        CString upper = command;
        upper.MakeUpper();
        return registered.count(std::wstring(upper.GetString())) > 0;
      },
      propertyWindow, saveItems);
}

class BarFileTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HavePythonModule("encodings.gbk")) GTEST_SKIP() << "no python3 gbk codec";
  }
  std::string Write(const std::string& name, const std::string& utf8) {
    return bartest::WriteGbk(m_folder, name, utf8);
  }
  std::unique_ptr<ToolBarInfo> ReadToolBar(const std::string& name, const std::string& utf8,
                                           const KvBarRowRules& rules) {
    return KvToolBarFileReader::Read(Wide(Write(name, utf8)), nullptr, CString(), rules);
  }
  kvtest::TempFolder m_folder{"bardef"};
};

// ---- the first row ------------------------------------------------------------------------

struct HeaderCase {
  const char* row;
  int dockSide;
  COLORREF mask;
  const char* title;  // as the reader gives it
  bool floating;
  const char* dockBeside;
  int barId;
};

const HeaderCase kHeaders[] = {
    // Any other dock word, empty mask and title: top, blue, the file's name.
    {R"("KvDrawToolBarFile","","","middle","","","",)", 0, RGB(0, 0, 255), "DRAW-TOOLS", false, "",
     0},
    {R"("KvDrawToolBarFile","res.dll","255,128,0","Bottom","编辑","Y","main",7)", 1,
     RGB(255, 128, 0), "编辑", true, "MAIN", 7},
    // A list in parentheses; numbers cut to their low byte; "y" does not float.
    {R"(("KvDrawToolBarFile","",(256, 257, 258),"LEFT","Ab","y","",-999999999))", 2, RGB(0, 1, 2),
     "AB", false, "", 0},
    // Two numbers: blue is the low byte of the list's value for no number.
    {R"("KvDrawToolBarFile","","10,20","right","t","","",12)", 3, RGB(10, 20, 1), "T", false, "",
     12},
};

TEST_F(BarFileTest, HeaderRowGivesTheBarSettings) {
  for (const HeaderCase& c : kHeaders) {
    SCOPED_TRACE(c.row);
    const auto info = ReadToolBar("draw-tools.kvt", std::string(c.row) + "\n", RulesWith({}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dockSide, c.dockSide);
    EXPECT_EQ(Utf8(info->title), c.title);
    EXPECT_EQ(info->floating, c.floating);
    EXPECT_EQ(Utf8(info->dockBeside), c.dockBeside);
    EXPECT_EQ(info->barId, c.barId);
    KvBarDefinitionFile file;
    ASSERT_TRUE(file.Open(Wide(m_folder / "draw-tools.kvt"), kToolBarFileMagic));
    EXPECT_EQ(file.Header().mask, c.mask);
  }
}

TEST_F(BarFileTest, RefusedFilesYieldNothingWithTheRowTableText) {
  const std::string wrong = Write("wrong.kvt", "\"kvdrawtoolbarfile\"\n\"A\",\"\",\"_Line\"\n");
  const std::string menu = Write("menu.mnu", "\"KvDrawMenuBarFile\"\n");
  const std::string empty = Write("empty.kvt", "// nothing but a comment\n\n");
  for (const std::string& path : {wrong, menu, empty})
    EXPECT_FALSE(KvToolBarFileReader::Read(Wide(path), nullptr, CString(), RulesWith({}))) << path;

  KvBarDefinitionFile file;
  EXPECT_FALSE(file.Open(Wide(m_folder / "missing.kvt"), kToolBarFileMagic));
  EXPECT_NE(Utf8(Kv::ErrObj().Get()).find("打开文件:"), std::string::npos);
  EXPECT_FALSE(file.Open(CString(), kToolBarFileMagic));
  EXPECT_EQ(Utf8(Kv::ErrObj().Get()), "文件名为空!");
  EXPECT_EQ(file.GetRowCount(), 0);
}

TEST_F(BarFileTest, ServerModeReadsNoToolBar) {
  const std::string path = Write("a.kvt", "\"KvDrawToolBarFile\"\n");
  Kv::setServerMode(true);
  EXPECT_FALSE(KvToolBarFileReader::Read(Wide(path), nullptr, CString(), RulesWith({})));
  Kv::setServerMode(false);
  EXPECT_TRUE(KvToolBarFileReader::Read(Wide(path), nullptr, CString(), RulesWith({})));
}

// ---- tool bar items -------------------------------------------------------------------------

TEST_F(BarFileTest, ToolBarRowsBecomeItemsInTheirColumnOrder) {
  const auto info =
      ReadToolBar("items.kvt",
                  "\"KvDrawToolBarFile\"\n"
                  "; a comment between rows is no row\n"
                  "\"直线\",\"画直线\",\"_Line\",101,\"\",\"\",\"\"\n"
                  "// another comment\n"
                  "  \"SEPARATOR\",\"ignored\",\"_Ignored\"  \n"
                  "\"图层\",\"\",\"\",\"\",\"ID_LAYER_COMBOX\"\n"
                  "\"Redo\",\"\",\"_Redo\",\"\",\"ID_REDO_BUTTOM\",\"\",\"\"\n"
                  "\"Num\",\"tip \\\"q\\\" end\\\"\",\"_Num\",\"\",\"ID_OK_BUTTON\",\"\",42\n"
                  "\"Text\",\"\",\"\",\"\",\"\",\"\",\"abc\"\n"
                  "直线,\"lost\",\"_Lost\"\n",
                  RulesWith({}));
  ASSERT_TRUE(info);
  ASSERT_EQ(info->items.size(), 7u);
  const BarItem& line = *info->items[0];
  EXPECT_EQ(Utf8(line.text), "直线");
  EXPECT_EQ(Utf8(line.tip), "画直线");
  EXPECT_EQ(Utf8(line.command), "_Line");
  EXPECT_EQ(line.kind, kBarItemPlain);
  EXPECT_EQ(line.number, -1);
  EXPECT_EQ(line.imageIndex, -1);
  EXPECT_EQ(line.enabled, 1);
  EXPECT_EQ(info->items[1]->separator, 1);
  EXPECT_TRUE(info->items[1]->text.IsEmpty());
  EXPECT_EQ(info->items[2]->kind, kBarItemLayerCombo);
  EXPECT_EQ(info->items[3]->kind, kBarItemRedo);
  // The pop-up kinds are plain buttons on a tool bar; a backslash-quote is an inner quote.
  EXPECT_EQ(info->items[4]->kind, kBarItemPlain);
  EXPECT_EQ(info->items[4]->number, 42);
  // Quotes at the ends are all removed, so the inner quote before the closing one goes too.
  EXPECT_EQ(Utf8(info->items[4]->tip), "tip \"q\" end");
  EXPECT_EQ(info->items[5]->number, -1);
  // An unquoted caption: the whole row reads as empty columns.
  EXPECT_TRUE(info->items[6]->text.IsEmpty());
  EXPECT_TRUE(info->items[6]->tip.IsEmpty());
  EXPECT_TRUE(info->items[6]->command.IsEmpty());
}

struct KeepCase {
  const char* row;
  bool kept;
};

// "Y" makes a button depend on its command; a number frees it again.
const KeepCase kToolBarKeeps[] = {
    {R"("A","","_Known","","","","","Y")", true},
    {R"("B","","_Unknown","","","","","Y")", false},
    {R"("C","","_Unknown","","","","7","Y")", true},
    {R"("D","","_Unknown","","","","","y")", true},
    {R"("E","","_Unknown","","","","","")", true},
    {R"("F","","Kv_Properties","","","","","")", true},
    {R"("G","","Kv_Properties","","","","","Y")", false},
    {R"("保存dwg文件","","_Known")", false},
    {R"("保存","","_Known")", true},
};

TEST_F(BarFileTest, ToolBarRowsDependOnTheirCommandOnlyWhenFlagged) {
  std::string rows = "\"KvDrawToolBarFile\"\n";
  for (const KeepCase& c : kToolBarKeeps) rows += std::string(c.row) + "\n";
  // Kv_Properties is registered, but there is no property window.
  const auto info = ReadToolBar("keeps.kvt", rows, RulesWith({L"_KNOWN", L"KV_PROPERTIES"}));
  ASSERT_TRUE(info);
  std::string kept, expected;
  for (const auto& item : info->items) kept += Utf8(item->text) + " ";
  for (const KeepCase& c : kToolBarKeeps) {
    if (!c.kept) continue;
    CStrList row(Wide(c.row));
    expected += Utf8(row.GetStrAt(0)) + " ";
  }
  EXPECT_EQ(kept, expected);

  // With the property window and the save items on, both come back.
  const auto all =
      ReadToolBar("keeps.kvt", rows, RulesWith({L"_KNOWN", L"KV_PROPERTIES"}, true, true));
  ASSERT_TRUE(all);
  EXPECT_EQ(all->items.size(), std::size(kToolBarKeeps) - 1);
}

// ---- menu rows -------------------------------------------------------------------------------

TEST(BarRowTest, MenuRowsUseTheirOwnColumnOrderAndKinds) {
  CStrList columns(Wide(R"("打开","_Open",102,"local:a.bmp","打开图纸",15,"ID_REDO_BUTTOM","y")"));
  columns.SetCodePage(kBarFileCodePage);
  const KvBarRow menu = KvBarRow::Read(KvBarFileFormat::kMenuBar, columns);
  EXPECT_EQ(Utf8(menu.caption), "打开");
  EXPECT_EQ(Utf8(menu.command), "_Open");
  EXPECT_EQ(Utf8(menu.resource), "102");
  EXPECT_EQ(Utf8(menu.source), "local:a.bmp");
  EXPECT_EQ(Utf8(menu.tip), "打开图纸");
  EXPECT_EQ(menu.number, 15);
  EXPECT_EQ(menu.kind, kBarItemRedo);
  EXPECT_TRUE(menu.flagged);
  EXPECT_EQ(menu.MakeItem()->transparent, 0);
  const KvBarRow popup = KvBarRow::Read(KvBarFileFormat::kPopup, columns);
  EXPECT_EQ(popup.MakeItem()->transparent, 1);

  struct Kind {
    const wchar_t* word;
    int toolBar, menuBar, popup;
  };
  const Kind kinds[] = {
      {L"ID_LAYER_COMBOX", -2, -1, -1},    {L"ID_COLOR_COMBOX", -3, -1, -1},
      {L"ID_LINETYPE_COMBOX", -4, -1, -1}, {L"ID_REDO_BUTTOM", -5, -5, -5},
      {L"ID_UNDO_BUTTOM", -6, -6, -6},     {L"ID_OK_BUTTON", -1, -1, -7},
      {L"ID_CANCLE_BUTTON", -1, -1, -8},   {L"ID_KEYWORD_BUTTON", -1, -1, -9},
      {L"id_ok_button", -1, -1, -1},       {L"", -1, -1, -1},
  };
  for (const Kind& k : kinds) {
    EXPECT_EQ(KvBarRow::KindOf(KvBarFileFormat::kToolBar, k.word), k.toolBar) << Utf8(k.word);
    EXPECT_EQ(KvBarRow::KindOf(KvBarFileFormat::kMenuBar, k.word), k.menuBar) << Utf8(k.word);
    EXPECT_EQ(KvBarRow::KindOf(KvBarFileFormat::kPopup, k.word), k.popup) << Utf8(k.word);
  }
}

TEST(BarRowTest, MenuBarAndPopupRowsKeepByOppositeRules) {
  struct Case {
    const char* row;
    bool menuBar;
    bool popup;
  };
  const Case cases[] = {
      {R"("A","_Known")", true, true},
      {R"("B","_Unknown")", false, false},
      // "Y" frees a menu-bar item from its command, not a pop-up item.
      {R"("C","_Unknown","","","","","","y")", true, false},
      {R"("D","_Unknown","","","",9)", true, true},
      // Pop-up places and redo keep their row; a menu bar's redo still needs its command.
      {R"("E","_Unknown","","","","","ID_OK_BUTTON")", false, true},
      {R"("F","_Unknown","","","","","ID_REDO_BUTTOM")", false, true},
      {R"("G","Kv_Properties")", false, false},
      {R"("H","Kv_Properties","","","","","","Y")", true, false},
      {R"("保存","_Known")", false, false},
      {R"("另存为","_Known")", false, false},
  };
  const KvBarRowRules rules = RulesWith({L"_KNOWN", L"KV_PROPERTIES"});
  for (const Case& c : cases) {
    CStrList columns(Wide(c.row));
    EXPECT_EQ(rules.Keeps(KvBarRow::Read(KvBarFileFormat::kMenuBar, columns)), c.menuBar) << c.row;
    EXPECT_EQ(rules.Keeps(KvBarRow::Read(KvBarFileFormat::kPopup, columns)), c.popup) << c.row;
  }
  EXPECT_TRUE(rules.KeepsTopMenu(CString()));
  EXPECT_TRUE(rules.KeepsTopMenu(L"_known"));
  EXPECT_FALSE(rules.KeepsTopMenu(L"_Unknown"));
  CStrList save(Wide(R"("保存","_Save","","","",1)"));
  EXPECT_TRUE(RulesWith({}, false, true).Keeps(KvBarRow::Read(KvBarFileFormat::kMenuBar, save)));
}

// ---- GBK -------------------------------------------------------------------------------------

TEST_F(BarFileTest, GbkCaptionsReadAsIconvReadsThem) {
  // Trail bytes 0x5C (backslash) and 0x7C, and a caption with a comma and parentheses inside.
  const std::string rows =
      "\"KvDrawToolBarFile\",\"\",\"\",\"top\",\"绘图工具\"\n"
      "\"表格\",\"增加、删除\",\"_Table\"\n"
      "\"数据(一,二)\",\"丨乂\",\"_Data\"\n"
      "\"圆弧\",\"三点画弧\",\"_Arc\"\n";
  const std::string path = Write("gbk.kvt", rows);
  const std::string converted = bartest::IconvToUtf8(path);
  ASSERT_EQ(converted, rows) << "iconv does not read the fixture back";
  const auto info = KvToolBarFileReader::Read(Wide(path), nullptr, CString(), RulesWith({}));
  ASSERT_TRUE(info);
  EXPECT_EQ(Utf8(info->title), "绘图工具");
  std::string read;
  for (const auto& item : info->items) read += Utf8(item->text) + "|" + Utf8(item->tip) + "\n";
  EXPECT_EQ(read, "表格|增加、删除\n数据(一,二)|丨乂\n圆弧|三点画弧\n");
}

// ---- ids -------------------------------------------------------------------------------------

TEST(BarIdsTest, CountersWrapWithinTheirRangesAndRedoUndoShareFixedIds) {
  struct Range {
    KvBarIdCounter& counter;
    int first, last, wrap;
  };
  const Range ranges[] = {
      {KvBarIdCounter::ToolBars(), 3024, 6023, 4024},
      {KvBarIdCounter::MenuBar(), 7024, 11023, 9024},
      {KvBarIdCounter::Popups(), 12024, 17023, 12024},
  };
  for (const Range& r : ranges) {
    r.counter.Reset();
    EXPECT_EQ(r.counter.Current(), r.first);
    std::set<int> ids;
    for (int i = r.first; i <= r.last; ++i) {
      ids.insert(r.counter.IdFor(kBarItemPlain));
      r.counter.Advance();
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(r.last - r.first + 1));
    EXPECT_EQ(*ids.rbegin(), r.last);
    EXPECT_EQ(r.counter.Current(), r.wrap);
    EXPECT_EQ(r.counter.IdFor(kBarItemRedo), KvBarIds::kRedo);
    EXPECT_EQ(r.counter.IdFor(kBarItemUndo), KvBarIds::kUndo);
    EXPECT_TRUE(KvBarIds::IsBarCommand(r.first) && KvBarIds::IsBarCommand(r.last));
    r.counter.Reset();
  }
  EXPECT_TRUE(KvBarIds::IsBarCommand(KvBarIds::kExtenderFirst));
  EXPECT_TRUE(KvBarIds::IsBarCommand(KvBarIds::kSnapMenuLast));
  EXPECT_FALSE(KvBarIds::IsBarCommand(3023));
  EXPECT_FALSE(KvBarIds::IsBarCommand(18055));
}

}  // namespace
