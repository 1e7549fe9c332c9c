// The comparison flag entity in a control's drawing: its one grip, its explode, its filing with
// and without the common entity fields, and a drawing holding one saved to DXF through the DWG
// module, which ezdxf reads and audits and a second control reads back with every field.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/analysis/KvCompareFlagEntity.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"

namespace {

// Prints the audit's error count, then per INSERT of model space its block's name and the
// class named by its extended data.
constexpr const char* kAuditScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
for e in d.modelspace().query('INSERT'):
    x = e.get_xdata('KVDRAW_CUSTOM_ENTITY_CLASSNAME') if e.has_xdata('KVDRAW_CUSTOM_ENTITY_CLASSNAME') else []
    print('insert', ' '.join(str(v) for _, v in x))
)PY";

class CompareFlag : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }

  // A flag with every field set away from its default, marking a line of the drawing, in
  // model space; its id.
  QyDbObjectId AddFlag(const QyDbObjectId& block) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(1, 2, 0), QyGePoint3d(7, 5, 0));
    EXPECT_EQ(space->appendAcDbEntity(marked, line), Qycore::eOk);
    line->close();
    auto* flag = new KvCompareFlagEntity();
    flag->setPosition(QyGePoint3d(4, 3.5, 0));
    flag->setFlagBlock(block);
    flag->setScale(QyGeScale3d(0.5, 0.25, 2));
    flag->setRotation(0.75);
    flag->setMarkedEntity(marked);
    flag->setExtentsMinimum(QyGePoint3d(1, 2, 0));
    flag->setExtentsMaximum(QyGePoint3d(7, 5, 0));
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, flag), Qycore::eOk);
    flag->close();
    return id;
  }

  // The block "Pennant": a line from the origin to (0, 30).
  QyDbObjectId AddBlock() {
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForWrite);
    auto* record = new QyDbBlockTableRecord();
    record->setName(_T("Pennant"));
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    auto* pole = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 30, 0));
    QyDbObjectId poleId;
    EXPECT_EQ(record->appendAcDbEntity(poleId, pole), Qycore::eOk);
    pole->close();
    record->close();
    return id;
  }

  static void ExpectFields(const KvCompareFlagEntity& flag, const QyDbObjectId& block,
                           const QyDbObjectId& entity) {
    EXPECT_TRUE(flag.position().isEqualTo(QyGePoint3d(4, 3.5, 0)));
    EXPECT_EQ(flag.flagBlock(), block);
    EXPECT_DOUBLE_EQ(flag.scale().sx, 0.5);
    EXPECT_DOUBLE_EQ(flag.scale().sy, 0.25);
    EXPECT_DOUBLE_EQ(flag.scale().sz, 2);
    EXPECT_DOUBLE_EQ(flag.rotation(), 0.75);
    EXPECT_EQ(flag.markedEntity(), entity);
    EXPECT_TRUE(flag.extentsMinimum().isEqualTo(QyGePoint3d(1, 2, 0)));
    EXPECT_TRUE(flag.extentsMaximum().isEqualTo(QyGePoint3d(7, 5, 0)));
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
  QyDbObjectId marked;
};

TEST_F(CompareFlag, TheClassIsRegisteredByTheStartUpAndMakesFlagsWithTheDefaults) {
  QyRxClass* cls = KvCompareFlagEntity::desc();
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<QyRxObject> made(cls->create());
  auto* flag = KvCompareFlagEntity::cast(made.get());
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->position().isEqualTo(QyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(flag->flagBlock().isNull());
  EXPECT_DOUBLE_EQ(flag->scale().sx * flag->scale().sy * flag->scale().sz, 1);
  EXPECT_EQ(flag->rotation(), 0);
  EXPECT_TRUE(flag->markedEntity().isNull());
}

TEST_F(CompareFlag, OneGripMovesThePositionWhateverTheIndexAndNoSnapIsOffered) {
  QyDbObjectPointer<KvCompareFlagEntity> flag(AddFlag(QyDbObjectId()), QyDb::kForWrite);
  ASSERT_EQ(flag.openStatus(), Qycore::eOk);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(flag->getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 1) << "a flag without a block still has its grip";
  EXPECT_TRUE(grips[0].isEqualTo(QyGePoint3d(4, 3.5, 0)));
  for (int index : {0, 3}) {
    QyArray<int> indices;
    indices.append(index);
    ASSERT_EQ(flag->moveGripPointsAt(indices, QyGeVector3d(1, -2, 0.5)), Qycore::eOk);
  }
  EXPECT_TRUE(flag->position().isEqualTo(QyGePoint3d(6, -0.5, 1)));
  QyArray<QyGePoint3d> snaps;
  EXPECT_EQ(flag->getOsnapPoints(QyDb::kOsModeEnd, 0, QyGePoint3d(), QyGePoint3d(),
                                 QyGeMatrix3d::kIdentity, snaps, ids),
            Qycore::eOk);
  EXPECT_EQ(snaps.length(), 0);
}

TEST_F(CompareFlag, ExplodeGivesOneReferenceToTheBlockWithTheFlagsPlacement) {
  const QyDbObjectId block = AddBlock();
  QyDbObjectPointer<KvCompareFlagEntity> flag(AddFlag(block), QyDb::kForRead);
  QyArray<void*> pieces;
  ASSERT_EQ(flag->explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<QyDbEntity> exploded(static_cast<QyDbEntity*>(pieces[0]));
  auto* reference = QyDbBlockReference::cast(exploded.get());
  ASSERT_NE(reference, nullptr);
  EXPECT_TRUE(reference->objectId().isNull()) << "the caller's, in no database";
  EXPECT_EQ(reference->blockTableRecord(), block);
  EXPECT_TRUE(reference->position().isEqualTo(QyGePoint3d(4, 3.5, 0)));
  EXPECT_DOUBLE_EQ(reference->scaleFactors().sy, 0.25);
  EXPECT_DOUBLE_EQ(reference->rotation(), 0.75);
}

// The custom-entity filer carries the flag's own fields alone, in their order after the
// version 1; any other filer carries the common entity fields ahead of them. Read back, every
// field is the one written.
TEST_F(CompareFlag, FilingKeepsTheFieldsInTheirOrderAndSkipsTheEntityPartForTheCustomFiler) {
  const QyDbObjectId block = AddBlock();
  QyDbObjectPointer<KvCompareFlagEntity> flag(AddFlag(block), QyDb::kForRead);
  QyDbDwgFiler own(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(flag->dwgOutFields(&own), Qycore::eOk);
  EXPECT_EQ(own.tell(), 8) << "the version and seven fields";
  own.seek(0, 0);
  int version = 0;
  QyGePoint3d point;
  QyDbHardPointerId id;
  QyGeScale3d scale;
  double rotation = 0;
  own.readInt(&version);
  EXPECT_EQ(version, 1);
  own.readPoint3d(&point);
  EXPECT_TRUE(point.isEqualTo(QyGePoint3d(4, 3.5, 0)));
  own.readHardPointerId(&id);
  EXPECT_EQ(id, block);
  own.readScale3d(&scale);
  EXPECT_DOUBLE_EQ(scale.sz, 2);
  own.readDouble(&rotation);
  EXPECT_DOUBLE_EQ(rotation, 0.75);
  own.readHardPointerId(&id);
  EXPECT_EQ(id, marked);
  own.readPoint3d(&point);
  EXPECT_TRUE(point.isEqualTo(QyGePoint3d(1, 2, 0)));
  own.readPoint3d(&point);
  EXPECT_TRUE(point.isEqualTo(QyGePoint3d(7, 5, 0)));
  EXPECT_TRUE(own.isEnd());

  for (QyDb::FilerType type : {QyDb::kCustomEntityFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(flag->dwgOutFields(&filer), Qycore::eOk);
    if (type != QyDb::kCustomEntityFiler) {
      EXPECT_GT(filer.tell(), 8);
    }
    filer.seek(0, 0);
    KvCompareFlagEntity copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Qycore::eOk);
    ExpectFields(copy, block, marked);
  }
}

// The DWG module writes the flag as a tagged reference to a block of its pieces, which any
// reader sees; read back while the class is registered it is the flag again, its ids mapped to
// the block and the line read.
TEST_F(CompareFlag, ADrawingWithAFlagSavedToDxfPassesTheAuditAndReadsBackWithItsFields) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  const QyDbObjectId block = AddBlock();
  AddFlag(block);
  const std::string path = folder->File("flagged.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("audit.py", kAuditScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path),
            "audit 0\ninsert KvCompareFlagEntity\n");

  COcxDlg* second = Make();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(second, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                            nullptr, 0, nullptr, false, 0),
            1);
  QyDbDatabase* read = KvDraw::GetDatabase(second);
  QyDbObjectPointer<QyDbBlockTableRecord> space(read->modelSpace(), QyDb::kForRead);
  QyDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
  int flags = 0;
  QyDbObjectId line;
  QyDbObjectId flagId;
  for (; !it->done(); it->step()) {
    QyDbObjectId id;
    it->getEntityId(id);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (QyDbLine::cast(entity.object()) != nullptr) line = id;
    if (KvCompareFlagEntity::cast(entity.object()) != nullptr) {
      ++flags;
      flagId = id;
    }
  }
  ASSERT_EQ(flags, 1);
  QyDbObjectId pennant;
  {
    QyDbObjectPointer<QyDbBlockTable> table(read->blockTableId(), QyDb::kForRead);
    ASSERT_EQ(table->getAt(_T("Pennant"), pennant), Qycore::eOk);
  }
  QyDbObjectPointer<KvCompareFlagEntity> flag(flagId, QyDb::kForRead);
  ExpectFields(*flag.object(), pennant, line);
}

}  // namespace
namespace {

// Moving, turning or scaling a drawing as a whole keeps its flags on their places.
TEST_F(CompareFlag, ATransformMovesThePositionAndTheExtentsAndTurnsAndScalesTheSymbol) {
  QyDbObjectPointer<KvCompareFlagEntity> flag(AddFlag(QyDbObjectId()), QyDb::kForWrite);
  const QyGeMatrix3d turn = QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d(0, 0, 1));
  const QyGeMatrix3d grow = QyGeMatrix3d::scaling(2);
  ASSERT_EQ(flag->transformBy(grow * turn), Qycore::eOk);
  EXPECT_TRUE(flag->position().isEqualTo(QyGePoint3d(-7, 8, 0)));
  EXPECT_NEAR(flag->rotation(), 0.75 + std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(flag->scale().sx, 1, 1e-12);
  EXPECT_NEAR(flag->scale().sy, 0.5, 1e-12);
  EXPECT_TRUE(flag->extentsMinimum().isEqualTo(QyGePoint3d(-10, 2, 0)));
  EXPECT_TRUE(flag->extentsMaximum().isEqualTo(QyGePoint3d(-4, 14, 0)));
}

// A symbol file that could not be read leaves flags without a block: the drawing still saves
// whole.
TEST_F(CompareFlag, AFlagWithoutABlockStillSavesToADxfThatPassesTheAudit) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  AddFlag(QyDbObjectId());
  const std::string path = folder->File("unflagged.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("audit.py", kAuditScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path).rfind("audit 0\n", 0),
            0u);
}

}  // namespace
