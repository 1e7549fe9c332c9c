// Variables by name: the field roads with their record names and colour indexes, the table
// road with its type check, and the failures that change nothing.
#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"

namespace {

using SysVarByName = DatabaseTest;

resbuf Node(short type) {
  resbuf node{};
  node.restype = type;
  return node;
}

TEST_F(SysVarByName, ReadsTheTableAndTheFields) {
  resbuf out = Node(KvRb::kShort);
  ASSERT_EQ(CKvSysVar::qyedGetVar(_T("snapunit"), &out, db.get()), KvRb::kNormal);
  EXPECT_EQ(out.restype, KvRb::kPoint2d);
  EXPECT_EQ(out.resval.rpoint[0], 10.0);
  EXPECT_EQ(out.resval.rpoint[1], 10.0);
  EXPECT_EQ(out.resval.rpoint[2], 0.0);
  EXPECT_EQ(out.rbnext, nullptr);

  ASSERT_EQ(CKvSysVar::qyedGetVar(_T("CLAYOUTNAME"), &out, db.get()), KvRb::kNormal);
  ASSERT_EQ(out.restype, KvRb::kString);
  EXPECT_EQ(CString(out.resval.rstring), CString(_T("Model")));
  std::free(out.resval.rstring);
  out = Node(KvRb::kShort);

  // The default drawing makes "ByLayer" current; without it no linetype is current.
  ASSERT_EQ(CKvSysVar::qyedGetVar(_T("CELTYPE"), &out, db.get()), KvRb::kNormal);
  ASSERT_EQ(out.restype, KvRb::kString);
  EXPECT_EQ(CString(out.resval.rstring), CString(_T("ByLayer")));
  std::free(out.resval.rstring);
  out = Node(KvRb::kShort);
  QyDbDatabase bare(false, false);
  EXPECT_EQ(CKvSysVar::qyedGetVar(_T("CELTYPE"), &out, &bare), KvRb::kError);
  EXPECT_EQ(out.restype, KvRb::kShort);
  EXPECT_EQ(CKvSysVar::qyedGetVar(_T("NOSUCHVAR"), &out, db.get()), KvRb::kError);
  EXPECT_EQ(CKvSysVar::qyedGetVar(_T("LTSCALE"), nullptr, db.get()), KvRb::kError);
  EXPECT_EQ(CKvSysVar::qyedGetVar(_T("LTSCALE"), &out, nullptr), KvRb::kError);
}

// A CECOLOR write and the 32-bit word it leaves.
struct ColorRow {
  short type;
  int32_t value;
  uint32_t word;
};

#ifdef KV_SERVER_FAMILY
constexpr uint32_t kPureRed = 0x030000FFu;  // red in the low byte
#else
constexpr uint32_t kPureRed = 0x03FF0000u;  // blue in the low byte
#endif

const ColorRow kColors[] = {
    {KvRb::kShort, 256, 0x01FFFFFFu},
    {KvRb::kShort, 0, 0x02FFFFFFu},
    {KvRb::kShort, 1, kPureRed},
    {KvRb::kShort, -1, 0x03000000u},
    {KvRb::kLong, 0x03123456, 0x03123456u},
};

TEST_F(SysVarByName, ColourIndexesBecomeColourWords) {
  for (const ColorRow& row : kColors) {
    SCOPED_TRACE(row.value);
    resbuf in = Node(row.type);
    if (row.type == KvRb::kShort)
      in.resval.rint = static_cast<short>(row.value);
    else
      in.resval.rlong = row.value;
    ASSERT_EQ(CKvSysVar::qyedSetVar(_T("cecolor"), &in, db.get()), KvRb::kNormal);
    resbuf out = Node(KvRb::kShort);
    ASSERT_EQ(CKvSysVar::qyedGetVar(_T("CECOLOR"), &out, db.get()), KvRb::kNormal);
    EXPECT_EQ(out.restype, KvRb::kLong);
    EXPECT_EQ(static_cast<uint32_t>(out.resval.rlong), row.word);
  }
}

TEST_F(SysVarByName, WritesCheckTypesAndNames) {
  resbuf real = Node(KvRb::kReal);
  real.resval.rreal = 3.0;
  resbuf integer = Node(KvRb::kLong);
  integer.resval.rlong = 3;
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("DIMSCALE"), &integer, db.get()), KvRb::kError);
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("DIMSCALE"), &real, db.get()), KvRb::kNormal);
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("PICKBOX"), &real, db.get()), KvRb::kNormal);
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("LTSCALE"), &integer, db.get()), KvRb::kError);
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("NOSUCHVAR"), &real, db.get()), KvRb::kError);
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("DIMSCALE"), nullptr, db.get()), KvRb::kError);

  TCHAR layer[] = _T("missing");
  resbuf name = Node(KvRb::kString);
  name.resval.rstring = layer;
  const QyDbObjectId before = db->clayer();
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("CLAYER"), &name, db.get()), KvRb::kError);
  EXPECT_EQ(db->clayer(), before);
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("CLAYOUTNAME"), &name, db.get()), KvRb::kError);
  TCHAR model[] = _T("model");
  name.resval.rstring = model;
  EXPECT_EQ(CKvSysVar::qyedSetVar(_T("CLAYOUTNAME"), &name, db.get()), KvRb::kNormal);

  resbuf out = Node(KvRb::kShort);
  ASSERT_EQ(CKvSysVar::qyedGetVar(_T("dimscale"), &out, db.get()), KvRb::kNormal);
  EXPECT_EQ(out.resval.rreal, 3.0);
}

TEST_F(SysVarByName, UserVariablesAndTheCurrentLayerScope) {
  EXPECT_EQ(db->setUseri2(-7), Qycore::eOk);
  EXPECT_EQ(db->useri2(), -7);
  EXPECT_EQ(db->setUserr5(2.5), Qycore::eOk);
  EXPECT_EQ(db->userr5(), 2.5);
  EXPECT_EQ(db->users4(), CString());
  EXPECT_EQ(db->setUserr4(_T("fourth")), Qycore::eOk);
  EXPECT_EQ(db->users4(), CString(_T("fourth")));
  EXPECT_EQ(db->userr4(), 0.0);

  // Any id will do: the setter does not check it.
  ASSERT_EQ(db->setClayer(db->layerTableId()), Qycore::eOk);
  const QyDbObjectId before = db->clayer();
  {
    KvTmpSetCurrentLayer current(tableId, db.get());
    EXPECT_EQ(db->clayer(), tableId);
  }
  EXPECT_EQ(db->clayer(), before);

  QyGeMatrix3d moved;
  moved(1, 3) = 4.0;
  db->imp()->setUcsMatrix(moved);
  EXPECT_TRUE(db->imp()->IsModifyed());
  EXPECT_EQ(db->getUcsMatrix()(1, 3), 4.0);
  EXPECT_EQ(db->imp()->SysVar().GetSysVar(_T("UCS13"))->resval.rreal, 4.0);
}

}  // namespace
