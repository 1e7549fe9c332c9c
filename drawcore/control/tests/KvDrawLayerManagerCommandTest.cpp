// The layer manager command of a control: the command opens the layer manager over the control's
// drawing, and what its OK writes is in the drawing saved as DXF and read back with ezdxf.
#include <gtest/gtest.h>

#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/ui/CLayerManagerDialog.h"
#include "platform/ui/CButton.h"

namespace {

class LayerManagerCommand : public DrawCommandTest {
 protected:
  LayerManagerCommand()
      : DrawCommandTest(
            "for layer in d.layers:\n"
            "    print(layer.dxf.name, abs(layer.dxf.color), int(layer.is_off()))\n") {}
};

TEST_F(LayerManagerCommand, TheCommandOpensTheManagerAndItsOkWritesTheDrawing) {
  if (SetUpStopped()) return;
  UiDialogScript script;
  int rows = 0;
  script.Then([&](CDialog& d) {
    auto& dialog = dynamic_cast<CLayerManagerDialog&>(d);
    rows = dialog.List().GetItemCount();
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADDLAYER_BUTTON, BN_CLICKED), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OFF_BUTTON, BN_CLICKED), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  Run(L"KvLayerManager");
  ASSERT_EQ(script.Dialogs().size(), 1u);
  EXPECT_EQ(script.Dialogs()[0].templateId, IDD_LAYER_DIALOG);
  EXPECT_GE(rows, 1);
  // The rows the dialog listed and the one it added; a layer the DXF writer brings along
  // (Defpoints) was no row.
  bool added = false, zero = false;
  for (const Entity& layer : Saved()) {
    SCOPED_TRACE(layer.type);
    ASSERT_EQ(layer.numbers.size(), 2u);
    if (layer.type != "0" && layer.type != "新建图层1") continue;
    EXPECT_EQ(layer.numbers[0], 7);
    EXPECT_EQ(layer.numbers[1], 1) << "every row was turned off";
    (layer.type == "0" ? zero : added) = true;
  }
  EXPECT_TRUE(zero);
  EXPECT_TRUE(added);
}

}  // namespace
