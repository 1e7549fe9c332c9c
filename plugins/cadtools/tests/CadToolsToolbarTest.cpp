// The plug-in's tool bar panes: their titles, button counts and order, the icon files'
// names as they are spelt on disk, and the cloud pane's narrow first rectangle.
#include <gtest/gtest.h>

#include "plugins/cadtools/CKvDrawToolbar.h"
#include "plugins/cadtools/CKvEditToolbar.h"
#include "plugins/cadtools/KvCADMarkToolbar.h"
#include "plugins/cadtools/KvCloudToolbar.h"

namespace {

// One expected button: its position in the bar and the three strings compared there.
struct ButtonCase {
  size_t index;
  const wchar_t* tip;
  const wchar_t* command;
  const wchar_t* image;
};

// Compares the bar's button total with count, then only the listed positions, so a caller can
// sample a long bar. Each index must be below count, since the vector is read without a bounds
// check.
void ExpectButtons(const IKvCADDockingToolbar& bar, size_t count,
                   std::initializer_list<ButtonCase> cases) {
  const auto& buttons = bar.GetButtons();
  // A wrong total leaves this helper before the loop can index past the end; the calling test
  // still runs on. The pane name in the message tells which bar failed.
  ASSERT_EQ(buttons.size(), count) << CStringA(bar.paneName()).GetString();
  for (const ButtonCase& c : cases) {
    EXPECT_EQ(buttons[c.index].caption, CString(c.tip)) << c.index;
    EXPECT_EQ(buttons[c.index].command, CString(c.command)) << c.index;
    EXPECT_EQ(buttons[c.index].image, CString(c.image)) << c.index;
  }
}

// Five of the seventeen buttons are compared. Index 16 is the last one, so together with the total
// it pins both ends of the bar.
TEST(CadToolsToolbars, DrawingBarHasSeventeenButtonsInOrder) {
  const cadtools::CKvDrawToolbar bar;
  EXPECT_EQ(bar.paneName(), CString(L"绘图"));
  ExpectButtons(bar, 17,
                {{0, L"画直线", L"Kv_Line", L"line.png"},
                 {7, L"绘样条线", L"_DrawSpline", L"spline.png"},
                 {11, L"创建块", L"Kv_Block", L"ceateblock.png"},
                 {15, L"多行文本", L"KvPE_DrawMText", L"mtext.png"},
                 {16, L"绘填充", L"Kv_Hatch", L"hatch.png"}});
}

TEST(CadToolsToolbars, EditingBarHasTwentyButtonsWithTheIconNamesAsWritten) {
  const cadtools::CKvEditToolbar bar;
  EXPECT_EQ(bar.paneName(), CString(L"编辑"));
  // The image strings must match character for character, odd spellings included, so tidying a
  // name in the tool bar alone fails here.
  ExpectButtons(bar, 20,
                {{0, L"删除", L"_Erase", L"kverase.png"},
                 {11, L"剪切", L"Kv_Trim", L"rim.png"},
                 {15, L"合并", L"Kv_Join", L"jion.png"},
                 {16, L"前置", L"Kv_DrawOrderTopmost", L"topmoset.png"},
                 {17, L"后置", L"Kv_DrawOrderButtomost", L"buttomoset.png"},
                 {19, L"置于对象之下", L"Kv_DrawOrderButtom", L"buttom.png"}});
}

// The pane carries other modules' command names too: the cloud, the pencil, show/hide.
TEST(CadToolsToolbars, AnnotationBarHasSevenButtonsInOrder) {
  const cadtools::KvCADMarkToolbar bar;
  EXPECT_EQ(bar.paneName(), CString(L"批注"));
  // This pane starts hidden, unlike the cloud pane below.
  EXPECT_FALSE(bar.isDefaultShow());
  ExpectButtons(bar, 7,
                {{0, L"云线", L"_Revcloud", L"could.png"},
                 {1, L"任意线", L"KvC_Pencil", L"pencil.png"},
                 {3, L"坐标批注", L"Kv_CoorDinate", L"coordinate.png"},
                 {4, L"圆形批注", L"Kv_CircleMark", L"arcAnno.png"},
                 {6, L"显示/隐藏标注", L"Kv_HideAnno", L"eye.png"}});
}

TEST(CadToolsToolbars, CloudBarStartsTwoHundredWideAndShown) {
  const cadtools::KvCloudToolbar bar;
  EXPECT_EQ(bar.paneName(), CString(L"云图"));
  EXPECT_TRUE(bar.isDefaultShow());
  ExpectButtons(bar, 1, {{0, L"发送到手机查看", L"Kv_SendCloud", L"phone.png"}});
  CRect rect(10, 20, 50, 60);
  XTPDockingPaneDirection direction = xtpPaneDockBottom;
  // Both arguments are passed in with values and read back: the right edge becomes left plus 200,
  // 10 + 200 = 210, while left, top and bottom keep 10, 20 and 60.
  bar.getDefaultParam(rect, direction);
  EXPECT_EQ(rect, CRect(10, 20, 210, 60));
  EXPECT_EQ(direction, xtpPaneDockBottom);
}

}  // namespace
