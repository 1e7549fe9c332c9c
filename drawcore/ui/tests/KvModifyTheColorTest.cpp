// The host's colour swap over a drawing's layers, lines and multi-line texts: what it paints and
// what comes back on a restore, on destruction and after the changes are forgotten.
#include "drawcore/ui/KvModifyTheColor.h"

#include <gtest/gtest.h>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/ui/tests/BoxesTestSupport.h"

namespace {

class ColourSwap : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    layer = AddLayer(_T("WALLS"), 3);
    red = AddLine(Index(1), layer);
    byLayer = AddLine(QyCmColor(), layer);
    auto* text = new QyDbMText();
    text->setContents(_T("{\\C1;red}black"));
    text->setLayer(layer);
    QyDbObjectPointer<QyDbBlockTableRecord> space(Database()->modelSpace(), QyDb::kForWrite);
    ASSERT_EQ(space->appendAcDbEntity(mtext, text), Qycore::eOk);
    text->close();
  }
  int IndexOf(const QyDbObjectId& id) const { return ColorOf(id).colorIndex(); }
  int LayerIndex() const {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    return record.openStatus() == Qycore::eOk ? record->color().colorIndex() : -1;
  }
  CString Contents() const {
    QyDbObjectPointer<QyDbMText> text(mtext, QyDb::kForRead);
    return text.openStatus() == Qycore::eOk ? text->contents() : CString();
  }
  void ExpectOriginal() const {
    EXPECT_EQ(IndexOf(red), 1);
    EXPECT_EQ(IndexOf(byLayer), 256);
    EXPECT_EQ(LayerIndex(), 3);
    EXPECT_EQ(Contents(), CString(_T("{\\C1;red}black")));
  }

  QyDbObjectId layer, red, byLayer, mtext;
};

TEST_F(ColourSwap, TheDrawingTakesOneColourAndGetsItsOwnBackOnRestore) {
  KvModifyTheColor swap;
  QyCmColor blue = Index(5);
  swap.Do(Database(), false, &blue);
  EXPECT_EQ(IndexOf(red), 5);
  EXPECT_EQ(LayerIndex(), 5);
  EXPECT_EQ(Contents().Find(_T("\\C1;")), -1) << Contents().GetString();
  swap.Restore();
  ExpectOriginal();
  swap.Do(Database(), false, nullptr);
  EXPECT_EQ(IndexOf(red), 7) << "index 7 without a colour";
  swap.Restore();
  ExpectOriginal();
}

TEST_F(ColourSwap, ChosenEntitiesTakeIndexSevenEvenWhenTheyFollowTheirLayer) {
  KvModifyTheColor swap;
  QyArray<QyDbObjectId> ids;
  ids.append(byLayer);
  ids.append(red);
  swap.DoEntity(ids, false, nullptr);
  EXPECT_EQ(IndexOf(byLayer), 7);
  EXPECT_EQ(IndexOf(red), 7);
  EXPECT_EQ(LayerIndex(), 3) << "the layer is no chosen entity";
  swap.Restore();
  ExpectOriginal();
}

TEST_F(ColourSwap, DestructionRestoresOnlyWhenAskedAndNothingThatWasForgotten) {
  {
    KvModifyTheColor swap;
    swap.Do(Database(), true, nullptr);
    EXPECT_EQ(IndexOf(red), 7);
  }
  ExpectOriginal();
  {
    KvModifyTheColor swap;
    swap.Do(Database(), false, nullptr);
  }
  EXPECT_EQ(IndexOf(red), 7) << "not asked to restore";
  {
    KvModifyTheColor undo;
    QyCmColor original = Index(1);
    QyArray<QyDbObjectId> ids;
    ids.append(red);
    undo.DoEntity(ids, false, &original);
  }
  EXPECT_EQ(IndexOf(red), 1);
  {
    KvModifyTheColor swap;
    QyArray<QyDbObjectId> ids;
    ids.append(red);
    swap.DoEntity(ids, true, nullptr);
    swap.ClearRestore();
  }
  EXPECT_EQ(IndexOf(red), 7) << "forgotten changes stay";
}

}  // namespace
