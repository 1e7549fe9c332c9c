// A grid edit written back through "Kv_MProperties": the value by its type and the row's kind,
// and entries or rows that are no live palette's own refused without being followed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/ui/CMFCPropertyGridProperty.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyQyDbCircle.h"
#include "plugins/propedit/KvPaletteEntries.h"
#include "plugins/propedit/PropEditCommands.h"
#include "plugins/propedit/PropertyMap.h"

using namespace KvPropEdit;

namespace {

int64_t NumberOf(const void* address) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(address));
}

class GridEditCommand : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    COcxDlg* control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    QyDbDatabase* database = KvDraw::GetDatabase(control);
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbCircle* circle = new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 2);
    ASSERT_EQ(space->appendAcDbEntity(circleId, circle), Qycore::eOk);
    circle->close();
    radius = std::make_unique<CObjectPropertyData>(1, kKindReal, 1, QyDbCircle::desc(), circleId,
                                                   &circles, false);
  }
  // Runs the command with the two numbers as its argument list.
  static void Run(int64_t property, int64_t row) {
    KvResbuf list;
    list.AddObjectId(property);
    list.AddObjectId(row);
    // The stack releases the list when the call ends.
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), list.GetResbuf());
    MPropertiesCommand();
  }
  double Radius() const {
    QyDbObjectPointer<QyDbCircle> circle(circleId, QyDb::kForRead);
    return circle.openStatus() == Qycore::eOk ? circle->radius() : -1;
  }

  CObjectPropertyQyDbCircle circles;
  QyDbObjectId circleId;
  std::unique_ptr<CObjectPropertyData> radius;
};

TEST_F(GridEditCommand, ARealRowTakesARealOrANumericTextAndIgnoresOtherValues) {
  struct Case {
    const char* what;
    COleVariant value;
    double expected;
  };
  const std::vector<Case> cases = {
      {"a real", COleVariant(5.0), 5.0},
      {"a numeric text", COleVariant(_T("7.5")), 7.5},
      {"a text that is no number", COleVariant(_T("abc")), 7.5},
      {"a flag", COleVariant(1L, VT_BOOL), 7.5},
  };
  KvPaletteEntries palette;
  for (const Case& c : cases) {
    CMFCPropertyGridProperty entry(_T("半径"), c.value);
    palette.Add(&entry, radius.get());
    Run(NumberOf(&entry), NumberOf(radius.get()));
    EXPECT_DOUBLE_EQ(Radius(), c.expected) << c.what;
    palette.Remove(&entry);
  }
}

TEST_F(GridEditCommand, OnlyAnEntryOfALivePaletteWithItsOwnRowIsWritten) {
  CMFCPropertyGridProperty entry(_T("半径"), COleVariant(9.0));
  CObjectPropertyData otherRow(1, kKindReal, 1, QyDbCircle::desc(), circleId, &circles, false);
  auto palette = std::make_unique<KvPaletteEntries>();
  palette->Add(&entry, radius.get());

  int stray = 0;
  struct Case {
    const char* what;
    int64_t property;
    int64_t row;
  };
  const std::vector<Case> refused = {
      {"zero", 0, 0},
      {"an address that is no entry", NumberOf(&stray), NumberOf(radius.get())},
      {"another row than the entry's", NumberOf(&entry), NumberOf(&otherRow)},
      {"the row where the entry belongs", NumberOf(radius.get()), NumberOf(&entry)},
  };
  for (const Case& c : refused) {
    Run(c.property, c.row);
    EXPECT_DOUBLE_EQ(Radius(), 2.0) << c.what;
  }
  // A list with one number only, or of another type, does nothing either.
  {
    KvResbuf list;
    list.AddObjectId(NumberOf(&entry));
    list.AddString(_T("row"));
    // The stack releases the list when the call ends.
    QyEdCommandStackImpSetCommandFunParam arguments(Kv::qyedRegCmds(), list.GetResbuf());
    MPropertiesCommand();
    EXPECT_DOUBLE_EQ(Radius(), 2.0);
  }

  Run(NumberOf(&entry), NumberOf(radius.get()));
  EXPECT_DOUBLE_EQ(Radius(), 9.0);

  // Once the palette is gone, its entries are no longer taken.
  palette.reset();
  entry.SetValue(COleVariant(4.0));
  Run(NumberOf(&entry), NumberOf(radius.get()));
  EXPECT_DOUBLE_EQ(Radius(), 9.0);
}

}  // namespace
