// The drawing cut and single-drawing conversion dialogs run by their commands and answered by
// dialog scripts, with areas picked on the command line: the list follows the areas, each area
// gives its own file (PDF, picture, DXF) with only what lies inside, DWG fails with its reason,
// and black and white changes the files only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "platform/testing/PdfCheck.h"
#include "platform/ui/CButton.h"
#include "platform/win/MessageBox.h"
#include "plugins/cadtools/cut/CDWGCutDialog.h"
#include "plugins/cadtools/cut/KvDrawingCut.h"
#include "plugins/cadtools/tests/CutDialogTestSupport.h"

namespace {

namespace fs = std::filesystem;

UtilDwgCut& Cut(CDialog& d) { return dynamic_cast<UtilDwgCut&>(d); }

std::vector<CString> ItemTexts(CDialog& d) {
  std::vector<CString> texts;
  for (const UtilDwgCut::Item& item : Cut(d).items()) texts.push_back(item.text);
  return texts;
}

std::vector<std::string> Texts(const WinMessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const WinMessageBoxRecord& box : boxes.Shown()) texts.push_back(box.text);
  return texts;
}

// The colour indexes of the model space's entities, in order.
std::vector<int> ColourIndexes() {
  std::vector<int> colours;
  QyDbDatabase* db = Kv::qydbHostApplicationServices()->workingDatabase();
  for (const QyDbObjectId& id : Kv::EntityIdsOf(db->imp()->modelSpace())) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() == Qycore::eOk) colours.push_back(entity->colorIndex());
  }
  return colours;
}

// The rows of a page that hold any dark pixel.
int InkedRows(const kvtest::GreyPicture& page) {
  int rows = 0;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (page.at(x, y) < 128) {
        ++rows;
        break;
      }
  return rows;
}

class CutDialogs : public CutDialogTest {
 protected:
  // Adds the areas through the add item, then does the rest.
  void RunWithAreas(const TCHAR* command, const std::vector<std::vector<double>>& areas,
                    std::function<void(CDialog&)> then) {
    UiDialogScript script;
    script.Then([&](CDialog& d) {
      for (const std::vector<double>& a : areas) {
        QueuePicks(a[0], a[1], a[2], a[3]);
        ClickItem(d, static_cast<int>(Cut(d).items().size()) - 1);
      }
      then(d);
      if (d.IsModalLoopRunning()) Click(d, UtilDwgCut::kExit);
    });
    Command(command)();
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(script.Unexpected(), 0u);
  }
  std::string Out(const std::string& name) { return folder->File(name); }
};

TEST_F(CutDialogs, TheItemsReadTheirPositionsAndKeepTheirPicturesWhenOneIsRemoved) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDNO).Answer(IDYES);
  std::vector<UiImage> before;
  RunWithAreas(
      _T("Kv_ShowDWGtoPDFDialog"), {{0, 0, 100, 100}, {200, 100, 100, 0}, {150, 150, 250, 250}},
      [&](CDialog& d) {
        EXPECT_TRUE(d.GetDlgItem(UtilDwgCut::kStart)->IsWindowEnabled());
        ASSERT_EQ(ItemTexts(d), (std::vector<CString>{_T("plan - 1"), _T("plan - 2"),
                                                      _T("plan - 3"), _T("添加")}));
        // The corners are ordered whatever order they were picked in.
        EXPECT_EQ(Cut(d).areas()[1].min.x, 100);
        EXPECT_EQ(Cut(d).areas()[1].max.y, 100);
        before = Cut(d).pictures();
        ClickItem(d, 1);  // answered No: nothing changes
        EXPECT_EQ(Cut(d).items().size(), 4u);
        ClickItem(d, 1);  // Yes
        ASSERT_EQ(ItemTexts(d), (std::vector<CString>{_T("plan - 1"), _T("plan - 2"), _T("添加")}));
        ASSERT_EQ(Cut(d).pictures().size(), 3u);
        EXPECT_EQ(Cut(d).pictures()[2].pixels, before[3].pixels);
        EXPECT_NE(before[2].pixels, before[3].pixels);
        EXPECT_EQ(Cut(d).areas()[1].min.x, 150);
        // A cancelled pick adds nothing; the next area is the third again.
        QueueCancel();
        ClickItem(d, 2);
        EXPECT_EQ(Cut(d).items().size(), 3u);
        QueuePicks(0, 0, 10, 10);
        ClickItem(d, 2);
        EXPECT_EQ(ItemTexts(d)[2], CString(_T("plan - 3")));
        // A click beside the items changes nothing.
        ClickItem(d, -1);
        EXPECT_EQ(Cut(d).items().size(), 4u);
      });
  EXPECT_EQ(Texts(boxes),
            (std::vector<std::string>{CutDialogTest::Narrow(_T("是否移除plan - 2?")),
                                      CutDialogTest::Narrow(_T("是否移除plan - 2?"))}));
}

// Each page holds its area's content in its colours: the red circle and the blue line's inner
// piece in the first, only the line's outer piece in the second.
TEST_F(CutDialogs, EachAreaGivesAPdfOfItsOwnContent) {
  if (!HavePictureTools()) GTEST_SKIP() << "poppler-utils or python3-pil is missing";
  WinMessageBoxScript boxes;
  RunWithAreas(_T("Kv_ShowDWGtoPDFDialog"), {{0, 0, 100, 100}, {120, 0, 300, 100}},
               [&](CDialog& d) {
                 EXPECT_EQ(Text(d, UtilDwgCut::kCurrent), CString(_T("无")));
                 Click(d, UtilDwgCut::kStart);
                 EXPECT_EQ(Text(d, UtilDwgCut::kCurrent), CString(_T("无")));
               });
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Narrow(_T("转换完成"))}));
  for (const char* name : {"plan - 1.pdf", "plan - 2.pdf"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(kvtest::PdfPageSizes(Out(name)).size(), 1u);
  }
  // The first area's page holds the circle, rows of ink from top to bottom; the second only the
  // line's outer piece, a few rows.
  EXPECT_GT(InkedRows(kvtest::RenderPdfPage(Out("plan - 1.pdf"), 1, 10)), 100);
  const int lineRows = InkedRows(kvtest::RenderPdfPage(Out("plan - 2.pdf"), 1, 10));
  EXPECT_GT(lineRows, 0);
  EXPECT_LT(lineRows, 10);
  const KvColours first = Colours(Out("plan - 1.pdf"));
  EXPECT_GT(first.red, 0);
  EXPECT_GT(first.blue, 0);
  const KvColours second = Colours(Out("plan - 2.pdf"));
  EXPECT_EQ(second.red, 0);
  EXPECT_GT(second.blue, 0);
}

TEST_F(CutDialogs, APictureShowsTheAreaInItsOwnProportions) {
  if (!HavePictureTools()) GTEST_SKIP() << "python3-pil is missing";
  WinMessageBoxScript boxes;
  RunWithAreas(_T("Kv_ShowDWGtoBMPDialog"), {{0, 0, 100, 100}, {0, 0, 200, 100}},
               [&](CDialog& d) { Click(d, UtilDwgCut::kStart); });
  const KvColours square = Colours(Out("plan - 1.bmp"));
  EXPECT_EQ(square.width, 1000);
  EXPECT_EQ(square.height, 1000);
  // The circle's top (50, 70) is the pixel (500, 300); its centre is empty.
  EXPECT_GT(Colours(Out("plan - 1.bmp"), 500, 300, 8).red, 0);
  EXPECT_EQ(Colours(Out("plan - 1.bmp"), 500, 500, 8).red, 0);
  const KvColours wide = Colours(Out("plan - 2.bmp"));
  EXPECT_EQ(wide.width, 1000);
  EXPECT_EQ(wide.height, 500);
  EXPECT_GT(wide.blue, 0);
}

TEST_F(CutDialogs, BlackAndWhiteChangesThePicturesOnlyAndIsKeptForTheNextTime) {
  if (!HavePictureTools()) GTEST_SKIP() << "poppler-utils or python3-pil is missing";
  const std::vector<int> colours = ColourIndexes();
  WinMessageBoxScript boxes;
  for (const TCHAR* command : {_T("Kv_ShowDWGtoBMPDialog"), _T("Kv_ShowDWGtoPDFDialog")}) {
    RunWithAreas(command, {{0, 0, 200, 100}}, [&](CDialog& d) {
      Click(d, UtilDwgCut::kBlackWhite);
      Click(d, UtilDwgCut::kStart);
      EXPECT_EQ(ColourIndexes(), colours);
    });
  }
  for (const char* name : {"plan - 1.bmp", "plan - 1.pdf"}) {
    SCOPED_TRACE(name);
    const KvColours plain = Colours(Out(name));
    EXPECT_EQ(plain.red, 0);
    EXPECT_EQ(plain.blue, 0);
    EXPECT_GT(plain.ink, 0);
  }
  EXPECT_EQ(ColourIndexes(), colours);
  EXPECT_EQ(KvDraw::GetProfileIntW(_T("bmp"), 0, UtilDwgCut::kSection), 1);
  // The next dialog opens with the box ticked.
  UiDialogScript script;
  script.Then([](CDialog& d) {
    EXPECT_EQ(dynamic_cast<CButton*>(d.GetDlgItem(UtilDwgCut::kBlackWhite))->GetCheck(),
              BST_CHECKED);
    Click(d, UtilDwgCut::kExit);
  });
  Command(_T("Kv_ShowDWGtoBMPDialog"))();
  EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(CutDialogs, TheCutDialogFailsEachAreaWithTheDwgReasonAndWritesNothing) {
  WinMessageBoxScript boxes;
  RunWithAreas(_T("Kv_ShowDWGCUTDialog"), {{0, 0, 100, 100}}, [&](CDialog& d) {
    EXPECT_FALSE(d.GetDlgItem(UtilDwgCut::kBlackWhite)->IsWindowVisible());
    Click(d, UtilDwgCut::kStart);
  });
  const std::vector<std::string> texts = Texts(boxes);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind(Narrow(_T("plan - 1转换失败！")), 0), 0u) << texts[0];
  EXPECT_NE(texts[0].find("DWG format unavailable"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], Narrow(_T("转换完成")));
  EXPECT_FALSE(fs::exists(Out("plan - 1.dwg")));
}

TEST_F(CutDialogs, AMissingFolderStopsTheConversion) {
  WinMessageBoxScript boxes;
  RunWithAreas(_T("Kv_ShowDWGtoPDFDialog"), {{0, 0, 100, 100}}, [&](CDialog& d) {
    SetText(d, UtilDwgCut::kFolder, CString(Out("none").c_str()));
    Click(d, UtilDwgCut::kStart);
  });
  EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Narrow(_T("路径不存在！"))}));
  EXPECT_FALSE(fs::exists(Out("none")));
}

TEST_F(CutDialogs, ADxfCutHoldsOnlyTheAreaAndTheOpenDrawingStays) {
  const std::vector<int> colours = ColourIndexes();
  const std::string path = Out("cut.dxf");
  ASSERT_TRUE(cadtools::CutDrawingToFile(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0),
                                         CString(path.c_str()), false))
      << Narrow(KvDraw::GetLastError());
  EXPECT_EQ(std::system(("/usr/bin/python3 " + std::string(KV_CUT_CHECK_SCRIPT) + " '" + path +
                         "' 0 0 100 100 CIRCLE,LINE")
                            .c_str()),
            0);
  EXPECT_EQ(ColourIndexes(), colours);
}

TEST(CutDialogNames, TheDrawingNameIsTheFileNameWithoutFolderAndExtension) {
  const struct {
    const TCHAR* file;
    const TCHAR* name;
  } cases[] = {{_T("C:\\a\\plan.dwg"), _T("plan")},
               {_T("/home/u/plan.dxf"), _T("plan")},
               {_T("plan"), _T("plan")},
               {_T("a.b.dxf"), _T("a.b")},
               {_T(""), _T("")}};
  for (const auto& c : cases) EXPECT_EQ(UtilDwgCut::DrawingNameOf(c.file), CString(c.name));
}

}  // namespace
