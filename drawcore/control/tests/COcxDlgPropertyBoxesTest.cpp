// A control window's property boxes follow its document through the editor and the kernel's
// system events: what the selection shares, the current settings when a command starts.
#include <gtest/gtest.h>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "drawcore/ui/CLayerComboBox.h"
#include "drawcore/ui/CLineTypeComboBox.h"
#include "drawcore/ui/CPropertyToolBarControl.h"
#include "drawcore/ui/KvColorComboBox.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {

// Reads the text of the selected row from the list. The box must have a selection: GetCurSel
// answers -1 without one, which names no row.
CString Shown(const CComboBox& box) {
  CString text;
  box.GetLBText(box.GetCurSel(), text);
  return text;
}

class PropertyBoxes : public ControlTest {
 protected:
  // The order matters: the base set-up comes before Make, the control gives the bars and the
  // database, and the bar's window must exist before the three boxes are created on it.
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    bars = control->PropertyToolBarControl();
    ASSERT_NE(bars, nullptr);
    db = control->GetDocument()->DataBase();
    ASSERT_TRUE(bar.CreateEx(0, _T("KvBar"), nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 30},
                             control, 0));
    ASSERT_NE(bars->CreateLayerComboBox(&bar, nullptr), nullptr);
    ASSERT_NE(bars->CreateColorComboBox(&bar, nullptr), nullptr);
    ASSERT_NE(bars->CreateLineTypeComboBox(&bar, nullptr), nullptr);
    editor = QyEditorImp::cast(Kv::qyedEditor());
    ASSERT_NE(editor, nullptr);
  }
  // Adds a layer or a linetype record and returns its id, which stays null if the table could not
  // be opened. colorIndex counts only for a layer; the linetype branch ignores it.
  QyDbObjectId AddRecord(bool layer, const TCHAR* name, int colorIndex) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(layer ? db->getLayerTable(table, QyDb::kForWrite)
                    : db->getLinetypeTable(table, QyDb::kForWrite),
              Qycore::eOk);
    QyDbObjectId id;
    if (table == nullptr) return id;
    QyDbSymbolTableRecord* record = nullptr;
    if (layer) {
      auto* own = new QyDbLayerTableRecord();
      QyCmColor color;
      color.setColorIndex(static_cast<uint16_t>(colorIndex));
      own->setColor(color);
      record = own;
    } else {
      auto* own = new QyDbLinetypeTableRecord();
      // Two elements make the pattern: a positive length draws and a negative one leaves a gap, so
      // 5 units drawn are followed by 2.5 empty.
      own->setNumDashes(2);
      own->setDashLengthAt(0, 5.0);
      own->setDashLengthAt(1, -2.5);
      record = own;
    }
    record->setName(name);
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  // The line carries its own colour, index 1, so lines made here always share it, and differ only
  // in the layer and linetype passed in.
  QyDbObjectId AddRedLine(const QyDbObjectId& layer, const QyDbObjectId& linetype) {
    auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 5, 0));
    QyCmColor red;
    red.setColorIndex(1);
    line->setColor(red);
    line->setLayer(layer);
    line->setLinetype(linetype);
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    line->close();
    return id;
  }

  // These pointers are borrowed from the control, its document and the kernel; the fixture deletes
  // none of them.
  COcxDlg* control = nullptr;
  CPropertyToolBarControl* bars = nullptr;
  QyDbDatabase* db = nullptr;
  QyEditorImp* editor = nullptr;
  CWnd bar;
};

// The stages run on one set of boxes and each starts from what the last one left, so their order
// is part of the test.
TEST_F(PropertyBoxes, SelectionAndCommandStartReachTheControlsBoxes) {
  // The window's completion shows the current settings.
  Kv::SystemEventManager().FireOcxDlgCreateComplete(control->GetDocument());
  EXPECT_FALSE(bars->LayerBox()->IsBlank());
  EXPECT_FALSE(Shown(*bars->ColorBox()).IsEmpty());
  const QyDbObjectId dash = AddRecord(false, _T("Dash"), 0);
  // The layers' colours, 3 and 5, differ from the lines' own 1, so a colour box that showed a
  // layer's colour would fail the check below.
  const QyDbObjectId a = AddRecord(true, _T("A"), 3);
  const QyDbObjectId b = AddRecord(true, _T("B"), 5);
  QyArray<QyDbObjectId> three;
  three.append(AddRedLine(a, dash));
  three.append(AddRedLine(a, dash));
  three.append(AddRedLine(b, dash));
  // Two lines lie on A and one on B, so the layer box has no common value and goes blank, while
  // colour and linetype agree across all three.
  editor->FireSelectModified(db, three, three, true, nullptr, nullptr);
  EXPECT_TRUE(bars->LayerBox()->IsBlank());
  CString red;
  uint32_t rgb = 0;
  QyCmColor colour;
  colour.setColorIndex(1);
  // The expected name is asked of the kernel, so the check does not depend on how colour 1 is
  // worded.
  Kv::GetColorInformation(colour, red, rgb, QyDbObjectId());
  EXPECT_EQ(Shown(*bars->ColorBox()), red);
  EXPECT_EQ(Shown(*bars->LineTypeBox()), CString(_T("Dash")));
  // Any command's start gives the blank layer box the current layer again.
  editor->FireCommandWillStart(_T("LINE"));
  EXPECT_FALSE(bars->LayerBox()->IsBlank());
  EXPECT_EQ(Shown(*bars->LineTypeBox()), CString(_T("Dash"))) << "a box not blank stays";
  // The selection cleared: the current settings.
  editor->FireSelectModified(db, QyArray<QyDbObjectId>(), three, false, nullptr, nullptr);
  // Unlike the command start, clearing the selection replaces a value that is not blank: Dash
  // gives way to ByLayer.
  EXPECT_EQ(Shown(*bars->LineTypeBox()), CString(_T("ByLayer")));
}

}  // namespace
