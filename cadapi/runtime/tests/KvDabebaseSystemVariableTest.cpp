// The system variable table: its 137 names, typed access that refuses other types, events and
// the old-value record around changes, code pages, the UCS entries and the stored chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "platform/win/KvFamily.h"

namespace {

class RecordingEvents : public KvSysVarEvents {
 public:
  bool FireHeaderSysVarWillChange(LPCTSTR name) override {
    log.push_back(CString(_T("will ")) + name);
    return true;
  }
  bool FireHeaderSysVarChanged(LPCTSTR name, bool) override {
    log.push_back(CString(_T("did ")) + name);
    return true;
  }
  void RecordOldValue(LPCTSTR name) override { recorded.push_back(name); }
  std::vector<CString> log;
  std::vector<CString> recorded;
};

class SysVarTable : public ::testing::Test {
 protected:
  RecordingEvents events;
  KvDabebaseSystemVariable table{nullptr, &events};
};

TEST_F(SysVarTable, ListsTheElevenFieldsThenTheMapInOrder) {
  CStringArray names;
  table.GetAllSysVarName(names);
  ASSERT_EQ(names.GetSize(), 137);
  EXPECT_EQ(names[0], CString(_T("CELTSCALE")));
  EXPECT_EQ(names[10], CString(_T("INSBASE")));
  for (INT_PTR i = 12; i < names.GetSize(); ++i) EXPECT_LT(names[i - 1], names[i]);
  EXPECT_EQ(CString(KvDabebaseSystemVariable::kUCS), CString(_T("UCSTOWCS")));
  EXPECT_EQ(CString(KvDabebaseSystemVariable::kDIMSCALE), CString(_T("DIMSCALE")));
}

// A variable, the type its node holds and its first value as text.
struct InitialRow {
  const TCHAR* name;
  short type;
  double real;
  int32_t integer;
};

const InitialRow kInitial[] = {
    {_T("SNAPUNIT"), KvRb::kPoint2d, 10.0, 0},
    {_T("DIMDEC"), KvRb::kLong, 0, 4},
    {_T("DIMDSEP"), KvRb::kLong, 0, 44},
    {_T("DIMASO"), KvRb::kLong, 0, 1},
    {_T("DIMSCALE"), KvRb::kReal, 1.0, 0},
    {_T("DIMEXO"), KvRb::kReal, 0.0625, 0},
    {_T("POLARANG"), KvRb::kReal, 0.7853981625, 0},
    {_T("DIMALTF"), KvRb::kReal, 25.4, 0},
    {_T("UCS22"), KvRb::kReal, 1.0, 0},
    {_T("UCS21"), KvRb::kReal, 0.0, 0},
    {_T("DIMSTYLE"), KvRb::kHardPointerId, 0, 0},
    {_T("CTAB"), KvRb::kString, 0, 0},
};

TEST_F(SysVarTable, StartsWithItsTypedValues) {
  for (const InitialRow& row : kInitial) {
    SCOPED_TRACE(CStringA(row.name).GetString());
    const resbuf* node = table.GetSysVar(row.name);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->restype, row.type);
    if (row.type == KvRb::kReal || row.type == KvRb::kPoint2d) {
      EXPECT_EQ(node->resval.rreal, row.real);
    } else if (row.type == KvRb::kLong) {
      EXPECT_EQ(node->resval.rlong, row.integer);
    }
  }
  EXPECT_EQ(table.GetSysVar(_T("dimscale")), nullptr);
  QyGePoint2d snap;
  ASSERT_TRUE(table.GetSysVar(_T("SNAPUNIT"), snap));
  EXPECT_EQ(snap.y, 10.0);
  CString text;
  ASSERT_TRUE(table.GetSysVar(_T("CTAB"), text));
  EXPECT_EQ(text, CString(_T("Model")));
  EXPECT_EQ(table.GetCurColor().colorIndex(), 7);
  EXPECT_EQ(table.GetLTSCALE(), 1.0);
}

TEST_F(SysVarTable, SettersRefuseOtherTypesAndUnknownNamesUnlessCreating) {
  EXPECT_FALSE(table.SetSysVar(_T("DIMDEC"), 2.0));
  int value = 0;
  ASSERT_TRUE(table.GetSysVar(_T("DIMDEC"), value));
  EXPECT_EQ(value, 4);
  double real = 0;
  EXPECT_FALSE(table.GetSysVar(_T("DIMDEC"), real));
  EXPECT_TRUE(table.SetSysVar(_T("DIMDEC"), 2));
  ASSERT_TRUE(table.GetSysVar(_T("DIMDEC"), value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(table.SetSysVar(_T("USERS1"), _T("text")));
  EXPECT_EQ(CString(table.GetStringSysVar(_T("USERS1"))), CString(_T("text")));

  EXPECT_FALSE(table.SetSysVar(_T("MYVAR"), int32_t{5}, true));
  {
    KvDabebaseSystemVariableAutoCreateSysVar create(&table);
    EXPECT_TRUE(table.SetSysVar(_T("MYVAR"), int32_t{5}, true));
  }
  ASSERT_TRUE(table.GetSysVar(_T("MYVAR"), value));
  EXPECT_EQ(value, 5);
}

TEST_F(SysVarTable, ChangesAreAnnouncedAndRecordedButInputValuesAreNotRecorded) {
  table.SetLTSCALE(2.0);
  table.SetSysVar(_T("LASTPOINT"), QyGePoint3d(1, 2, 3), true);
  {
    KvDabebaseSystemVariableNoFireEvent quiet(&table);
    table.SetOSmode(3);
  }
  EXPECT_EQ(events.log, (std::vector<CString>{_T("will LTSCALE"), _T("did LTSCALE"),
                                              _T("will LASTPOINT"), _T("did LASTPOINT")}));
  EXPECT_EQ(events.recorded, (std::vector<CString>{_T("LTSCALE"), _T("OSMODE")}));
  EXPECT_EQ(table.GetOSmode(), 3);
  events.log.clear();
  table.SetSysVar(_T("DIMSCALE"), 3.0);  // the same road for map variables
  table.SetSysVar(_T("DIMSCALE"), 3.0);  // also when nothing changes
  EXPECT_EQ(events.log.size(), 4u);
}

TEST_F(SysVarTable, CodePageFollowsDwgCodePage) {
  const std::pair<const TCHAR*, int32_t> rows[] = {
      {_T("ansi_936"), 936}, {_T("ANSI_1252"), 1252}, {_T("dos850"), 850}, {_T("nonsense"), 936},
      {_T("GB2312"), 936},   {_T("iso8859_1"), 1252}, {_T("ansi_"), 0}};
  for (const auto& row : rows) {
    ASSERT_TRUE(table.SetSysVar(_T("DWGCODEPAGE"), row.first));
    EXPECT_EQ(table.GetCodePage(), row.second);
  }
}

TEST_F(SysVarTable, StoredChainRestoresTheMapAndTheUcsMatrix) {
  QyGeMatrix3d moved;
  moved(0, 3) = 5.0;
  table.setUcsMatrix(moved);
  EXPECT_EQ(table.GetSysVar(_T("UCS03"))->resval.rreal, 5.0);
  table.SetSysVar(_T("GETPOINTESTATUS"), int32_t{9}, false);
  table.SetSysVar(_T("DIMTXT"), 0.5);
  resbuf* chain = table.GetInnerExData();

  KvDabebaseSystemVariable copy(nullptr);
  copy.SetInnerExData(chain);
  Kv::qyutRelRb(chain);
  double real = 0;
  ASSERT_TRUE(copy.GetSysVar(_T("DIMTXT"), real));
  EXPECT_EQ(real, 0.5);
  int status = -1;
  ASSERT_TRUE(copy.GetSysVar(_T("GETPOINTESTATUS"), status));
  EXPECT_EQ(status, 0);
  EXPECT_EQ((*copy.getUcsMatrix())(0, 3), 5.0);
}

// What setting a variable from a node refuses, and where the UCS matrix is marked stale: only
// a change of "UCS00" itself, in that case, marks it.
TEST_F(SysVarTable, SettingFromANodeKeepsTheTypeAndMarksOnlyUcs00) {
  resbuf real{};
  real.restype = KvRb::kReal;
  real.resval.rreal = 2.0;
  resbuf integer{};
  integer.restype = KvRb::kLong;
  integer.resval.rlong = 3;
  struct Case {
    const char* name;
    const TCHAR* variable;
    const resbuf* value;
    bool autoCreate;
    bool result;
    double ucs00;  // the matrix's (0, 0) afterwards
  };
  const Case cases[] = {
      {"UCS00 of its type", _T("UCS00"), &real, false, true, 2.0},
      {"UCS00 in lower case, made", _T("ucs00"), &real, true, true, 1.0},
      {"UCS00 in lower case, unknown", _T("ucs00"), &real, false, false, 1.0},
      {"an integer on a real", _T("DIMSCALE"), &integer, false, false, 1.0},
      {"an integer on UCS00", _T("UCS00"), &integer, false, false, 1.0},
      {"no value", _T("DIMSCALE"), nullptr, true, false, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDabebaseSystemVariable fresh(nullptr);
    fresh.setAutoCreate(c.autoCreate);
    EXPECT_EQ(fresh.SetSysVar(c.variable, c.value, false), c.result);
    EXPECT_EQ((*fresh.getUcsMatrix())(0, 0), c.ucs00);
    double scale = 0;
    ASSERT_TRUE(fresh.GetSysVar(_T("DIMSCALE"), scale));
    EXPECT_EQ(scale, 1.0);
  }
  CString text(_T("untouched"));
  EXPECT_FALSE(table.GetSysVar(_T("DIMSCALE"), text));
  EXPECT_EQ(text, CString(_T("untouched")));
}

// The server takes a null name as the empty one (made under the auto-create mark); the desktop
// refuses it.
TEST_F(SysVarTable, ANullNameIsTheEmptyNameOnTheServer) {
  resbuf real{};
  real.restype = KvRb::kReal;
  real.resval.rreal = 4.0;
  table.setAutoCreate(true);
  EXPECT_EQ(table.SetSysVar(nullptr, &real, false), kv::kServerFamily);
  double back = 0;
  EXPECT_EQ(table.GetSysVar(_T(""), back), kv::kServerFamily);
}

#ifdef KV_SERVER_FAMILY
// The server's callers read text variables into narrow strings.
TEST_F(SysVarTable, TextVariablesIntoNarrowStrings) {
  ASSERT_TRUE(table.SetSysVar(_T("DWGCODEPAGE"), _T("ansi_1252")));
  KvStringA text("untouched");
  EXPECT_TRUE(table.GetSysVar("DWGCODEPAGE", text));
  EXPECT_EQ(text, KvStringA("ansi_1252"));
  text = "untouched";
  EXPECT_FALSE(table.GetSysVar("DIMSCALE", text));  // a real
  EXPECT_FALSE(table.GetSysVar("NO SUCH NAME", text));
  EXPECT_EQ(text, KvStringA("untouched"));
}
#endif

class StandardStyleEvents : public RecordingEvents {
 public:
  QyDbObjectId StandardDimStyleId() override { return standard; }
  QyDbObjectId standard;
};

// Restoring the stored chain: the server puts the drawing's "Standard" dimension style into a
// "DIMSTYLE" that names none, and only when the chain was read to its end.
TEST_F(SysVarTable, RestoringTheChainRepairsTheDimensionStyleOnTheServer) {
  resbuf name{};
  name.restype = 1000;
  name.resval.rstring = const_cast<TCHAR*>(_T("DIMSTYLE"));
  resbuf value{};
  value.restype = KvRb::kHardPointerId;
  name.rbnext = &value;
  resbuf stray{};
  stray.restype = 1070;
  struct Case {
    const char* name;
    bool chain;        // the pair (DIMSTYLE, value) is given
    int64_t held;      // the value the pair holds
    bool malformed;    // a stray node follows the pair
    int64_t standard;  // what the database has as "Standard"
    int64_t after;
  };
  const int64_t repaired = kv::kServerFamily ? 0x5000 : 0;
  const Case cases[] = {
      {"null chain", false, 0, false, 0x5000, repaired},
      {"a null style", true, 0, false, 0x5000, repaired},
      {"a style named", true, 0x6000, false, 0x5000, 0x6000},
      {"no Standard style", true, 0, false, 0, 0},
      {"malformed", true, 0, true, 0x5000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandardStyleEvents styles;
    styles.standard.setFromOldId(c.standard);
    KvDabebaseSystemVariable fresh(nullptr, &styles);
    value.resval.mnLongPtr = c.held;
    value.rbnext = c.malformed ? &stray : nullptr;
    fresh.SetInnerExData(c.chain ? &name : nullptr);
    QyDbObjectId style;
    ASSERT_TRUE(fresh.GetSysVar(_T("DIMSTYLE"), style));
    EXPECT_EQ(style.asOldId(), c.after);
    EXPECT_FALSE(fresh.autoCreate());
  }
}

}  // namespace
