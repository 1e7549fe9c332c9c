/*
 * Checks that the layer, colour and linetype boxes of a drawing's tool bar follow two sources:
 * what the selected entities share, and the drawing's current settings. The fixture makes one
 * control for the document, creates its boxes on the host window and fills them; the tests then
 * pass in selections or change the database and read the boxes back. A property that the entities
 * do not share blanks its box until the current setting is shown again. Database changes are
 * mostly made without calling the control, so it has to notice them itself.
 */
#include "drawcore/ui/CPropertyToolBarControl.h"

#include <gtest/gtest.h>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/ui/CLayerComboBox.h"
#include "drawcore/ui/CLineTypeComboBox.h"
#include "drawcore/ui/KvColorComboBox.h"
#include "drawcore/ui/KvLinetypeSample.h"
#include "drawcore/ui/tests/BoxesTestSupport.h"

namespace {

// Reads the text of the selected row in the list, so whether the box is shown blank is checked
// separately with IsBlank or IsEmptyText.
CString Shown(const CComboBox& box) {
  CString text;
  box.GetLBText(box.GetCurSel(), text);
  return text;
}

// Expected names come from the colour lookup, so the tests need not spell them out. The null id
// means that no layer is given.
CString NameOf(const QyCmColor& color) {
  CString name;
  uint32_t rgb = 0;
  Kv::GetColorInformation(color, name, rgb, QyDbObjectId());
  return name;
}

// The three boxes of a document's tool bar control, made on the host window as on a bar.
class PropertyToolBarTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    dash = AddLinetype(_T("Dash"), {5.0, -2.5});
    layerA = AddLayer(_T("A"), 3);
    layerB = AddLayer(_T("B"), 5);
    // Made once the linetype and layers exist; RefreshAll follows when all three boxes have been
    // created.
    control = std::make_unique<CPropertyToolBarControl>(doc);
    ASSERT_NE(control->CreateLayerComboBox(&host, nullptr), nullptr);
    ASSERT_NE(control->CreateColorComboBox(&host, nullptr), nullptr);
    ASSERT_NE(control->CreateLineTypeComboBox(&host, nullptr), nullptr);
    control->RefreshAll();
  }
  void TearDown() override {
    // The control goes first, while the document and host window it was made with still exist.
    control.reset();
    BoxesTest::TearDown();
  }
  QyArray<QyDbObjectId> Ids(const std::vector<QyDbObjectId>& ids) {
    QyArray<QyDbObjectId> list;
    for (const QyDbObjectId& id : ids) list.append(id);
    return list;
  }
  CString CurrentLayerName() const {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(Database()->clayer(), QyDb::kForRead);
    const TCHAR* name = nullptr;
    layer->getName(name);
    return CString(name);
  }
  // The boxes show CLAYER, CECOLOR and CELTYPE, none blank.
  void ExpectCurrentShown() {
    EXPECT_FALSE(control->LayerBox()->IsBlank());
    EXPECT_EQ(Shown(*control->LayerBox()), CurrentLayerName());
    EXPECT_FALSE(control->ColorBox()->IsEmptyText());
    EXPECT_EQ(Shown(*control->ColorBox()), NameOf(Database()->cecolor()));
    EXPECT_FALSE(control->LineTypeBox()->IsEmptyText());
  }
  QyDbObjectId dash, layerA, layerB;
  std::unique_ptr<CPropertyToolBarControl> control;
};

TEST_F(PropertyToolBarTest, MakesEachBoxOnceWithItsWidth) {
  // SetUp has already made the boxes, so a second request returns null and adds no other window.
  EXPECT_EQ(control->CreateLayerComboBox(&host, nullptr), nullptr);
  EXPECT_EQ(control->CreateColorComboBox(&host, nullptr), nullptr);
  EXPECT_EQ(control->CreateLineTypeComboBox(&host, nullptr), nullptr);
  struct Case {
    CComboBox* box;
    int width;
  } const cases[] = {
      {control->LayerBox(), 250}, {control->ColorBox(), 120}, {control->LineTypeBox(), 180}};
  for (const Case& c : cases) {
    RECT r{0, 0, 0, 0};
    c.box->GetWindowRect(&r);
    EXPECT_EQ(r.right - r.left, c.width);
    EXPECT_EQ(r.bottom - r.top, CPropertyToolBarControl::kDropHeight);
    EXPECT_EQ(c.box->GetDlgCtrlID(), 149);
  }
  EXPECT_EQ(control->ColorBox()->GetCount(), 10);
  EXPECT_EQ(CPropertyToolBarControl::OfDocument(doc), control.get());
  ExpectCurrentShown();
}

TEST_F(PropertyToolBarTest, SelectionShowsWhatTheEntitiesShare) {
  const QyCmColor red = Index(1);
  const QyDbObjectId a1 = AddLine(red, layerA, dash);
  const QyDbObjectId a2 = AddLine(red, layerA, dash);
  const QyDbObjectId b1 = AddLine(red, layerB, dash);
  // All three lines are red and dashed, but two are on A and one on B, so the layer box alone goes
  // blank.
  control->ShowSelectionProperties(Ids({a1, a2, b1}));
  EXPECT_TRUE(control->LayerBox()->IsBlank());
  EXPECT_FALSE(control->ColorBox()->IsEmptyText());
  EXPECT_EQ(Shown(*control->ColorBox()), NameOf(red));
  EXPECT_FALSE(control->LineTypeBox()->IsEmptyText());
  EXPECT_EQ(Shown(*control->LineTypeBox()), CString(_T("Dash")));
  // One layer: the layer box shows it.
  control->ShowSelectionProperties(Ids({a1, a2}));
  EXPECT_FALSE(control->LayerBox()->IsBlank());
  EXPECT_EQ(Shown(*control->LayerBox()), CString(_T("A")));
  // Different colours and linetypes: those boxes go blank too.
  const QyDbObjectId other = AddLine(Index(5), layerA);
  control->ShowSelectionProperties(Ids({a1, other}));
  EXPECT_FALSE(control->LayerBox()->IsBlank());
  EXPECT_TRUE(control->ColorBox()->IsEmptyText());
  EXPECT_TRUE(control->LineTypeBox()->IsEmptyText());
  // Before a command every blank box shows the current setting again; no selection does too.
  control->ShowSelectionProperties(Ids({a1, b1, other}));
  control->ClearMixedState();
  ExpectCurrentShown();
  // Makes the boxes blank again, so that the empty selection that follows has something to undo.
  control->ShowSelectionProperties(Ids({a1, b1, other}));
  control->ShowSelectionProperties(Ids({}));
  ExpectCurrentShown();
}

TEST_F(PropertyToolBarTest, ByLayerSwatchFollowsTheLastEntitysLayer) {
  // Index 256 is ByLayer. Both lines have it, so the colour box is not blank even though their
  // layers differ in colour.
  const QyDbObjectId onA = AddLine(Index(256), layerA);
  const QyDbObjectId onB = AddLine(Index(256), layerB);
  control->ShowSelectionProperties(Ids({onA, onB}));
  EXPECT_EQ(Shown(*control->ColorBox()), CString(_T("ByLayer")));
  EXPECT_EQ(control->ColorBox()->SwatchLayer(), layerB);
  auto picture = DrawItem(*control->ColorBox(), 0);
  // The point lies in the swatch of the first row, which is drawn in the colour of the swatch
  // layer: 5 on layer B.
  EXPECT_EQ(picture->At(10, 9), RGB(0, 0, 255)) << "layer B is blue";
  // An entity that does not open is passed over.
  QyArray<QyDbObjectId> withNull = Ids({onB, QyDbObjectId(), onA});
  // The null id stands in the middle, so it must not end the walk: the last entity that opens is
  // onA, and the swatch moves to layer A.
  control->ShowSelectionProperties(withNull);
  EXPECT_EQ(control->ColorBox()->SwatchLayer(), layerA);
}

TEST_F(PropertyToolBarTest, HeaderVariablesAndCurrentRecordsRefreshTheBoxes) {
  // No refresh is called here or after the next changes; the control has to learn of each one from
  // the database.
  Database()->setCecolor(Index(2));
  EXPECT_EQ(Shown(*control->ColorBox()), NameOf(Index(2)));
  Database()->setCeltype(dash);
  EXPECT_EQ(Shown(*control->LineTypeBox()), CString(_T("Dash")));
  Database()->setClayer(layerB);
  EXPECT_EQ(Shown(*control->LayerBox()), CString(_T("B")));
  EXPECT_EQ(control->ColorBox()->SwatchLayer(), layerB);
  // Renaming the current layer shows its new name.
  {
    // The braces close the record before the box is read.
    QyDbObjectPointer<QyDbLayerTableRecord> layer(layerB, QyDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    layer->setName(_T("Renamed"));
  }
  EXPECT_EQ(Shown(*control->LayerBox()), CString(_T("Renamed")));
  // So does renaming the current linetype, and a blank linetype box shows it again.
  const QyDbObjectId continuous = KvLinetypeSample::FindLinetype(Database(), _T("Continuous"));
  // Same layer and colour, two linetypes: just the linetype box goes blank, ready for the renaming
  // to bring it back.
  control->ShowSelectionProperties(
      Ids({AddLine(Index(1), layerA, dash), AddLine(Index(1), layerA, continuous)}));
  ASSERT_TRUE(control->LineTypeBox()->IsEmptyText());
  {
    QyDbObjectPointer<QyDbLinetypeTableRecord> linetype(dash, QyDb::kForWrite);
    ASSERT_EQ(linetype.openStatus(), Qycore::eOk);
    linetype->setName(_T("Dashes"));
  }
  EXPECT_FALSE(control->LineTypeBox()->IsEmptyText());
  EXPECT_EQ(Shown(*control->LineTypeBox()), CString(_T("Dashes")));
  // The search is for the whole text, so "Dashes" does not count as a match and a negative result
  // means that the old name has left the list.
  EXPECT_LT(control->LineTypeBox()->FindStringExact(-1, _T("Dash")), 0);
  // The box's own pick does not come back to it through CECOLOR.
  control->ColorBox()->SetCurSel(control->ColorBox()->FindColor(Index(4)));
  // SetCurSel sends no selection notice, so the handler is called directly, as a user's pick would
  // do.
  control->ColorBox()->OnCbnSelchange();
  EXPECT_EQ(Database()->cecolor().color(), Index(4).color());
  EXPECT_EQ(Shown(*control->ColorBox()), NameOf(Index(4)));
  // Variables of failed changes and other names leave the boxes alone.
  control->ShowSelectionProperties(Ids({AddLine(Index(1)), AddLine(Index(3))}));
  // The box is blank from two colours. A failed change and a name in small letters must leave it
  // so; the successful CECOLOR below restores it.
  control->headerSysVarChanged(Database(), _T("CECOLOR"), false);
  control->headerSysVarChanged(Database(), _T("cecolor"), true);
  EXPECT_TRUE(control->ColorBox()->IsEmptyText());
  control->headerSysVarChanged(Database(), _T("CECOLOR"), true);
  EXPECT_FALSE(control->ColorBox()->IsEmptyText());
}

}  // namespace
