// The variable table of a dimension block build: the rows, the style behind them, the
// "DSTYLE" overrides and the derived DIMFIT and DIMUNIT.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Each test gets one rotated dimension tied to the `standard` style. Tests alter the style through
// Style() or the dimension through Load(), and both changes last until the test ends, so a later
// Load() still sees what earlier steps left behind.
class DimVarTable : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    auto* d = new QyDbRotatedDimension();
    d->setDimensionStyle(standard);
    dim = AddToModel(d);
  }

  // The table as a build of the dimension loads it, after `change` ran on the open dimension.
  KvDimVarTable Load(const std::function<void(QyDbRotatedDimension*)>& change = {}) {
    KvDimVarTable table;
    table.Init();
    // The change and the load share one opening of the dimension, so the table reads exactly what
    // `change` just set. Init() has to come first, because the load fills rows that already exist.
    Change<QyDbRotatedDimension>(dim, [&](QyDbRotatedDimension* d) {
      if (change) change(d);
      LoadDimensionVariables(d, table, db.get());
    });
    return table;
  }

  void Style(const std::function<void(QyDbDimStyleTableRecord*)>& f) {
    Change<QyDbDimStyleTableRecord>(standard, f);
  }

  CString HandleOf(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbObject> object(id, QyDb::kForRead);
    QyDbHandle handle;
    object->getAcDbHandle(handle);
    // Room for a 64-bit handle as 16 hexadecimal digits and the terminating null.
    TCHAR text[17] = {0};
    handle.getIntoAsciiBuffer(text);
    return CString(text);
  }

  QyDbObjectId AddTextStyle(LPCTSTR name) {
    QyDbObjectPointer<QyDbSymbolTable> table(db->textStyleTableId(), QyDb::kForWrite);
    auto* style = new QyDbTextStyleTableRecord();
    style->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, style), Qycore::eOk);
    // After add() the table owns the new record, so it is closed here and not deleted; callers go
    // on with the id alone.
    style->close();
    return id;
  }

  QyDbObjectId dim;
};

// A raw node of an extended-data chain.
struct Raw {
  // The code decides which of the other three fields Chain() reads; the remaining ones are
  // ignored.
  short code;
  double real = 0.0;
  int integer = 0;
  const TCHAR* text = nullptr;
};

resbuf* Chain(const std::vector<Raw>& raws) {
  resbuf* head = nullptr;
  // `tail` points at the link to fill next, first `head` itself and then the last node's rbnext,
  // so the first node needs no special case and an empty list gives null.
  resbuf** tail = &head;
  for (const Raw& r : raws) {
    resbuf* n = Kv::qyutNewRb(r.code);
    // The value goes into the union member that matches the code's type. Any type not listed is
    // written as a string from `text`, which is null for nodes made by Int() and Real().
    switch (Kv::DXFToType(r.code)) {
      case 5001:
        n->resval.rreal = r.real;
        break;
      case 5003:
        n->resval.rint = static_cast<short>(r.integer);
        break;
      case 5010:
        n->resval.rlong = r.integer;
        break;
      default:
        n->resval.rstring = Kv::NewString(r.text);
    }
    *tail = n;
    tail = &n->rbnext;
  }
  return head;
}

Raw Text(short code, const TCHAR* text) { return {code, 0.0, 0, text}; }
Raw Int(short code, int value) { return {code, 0.0, value, nullptr}; }
Raw Real(double value) { return {1040, value, 0, nullptr}; }

// The section as the dimension writes it, around the pairs.
std::vector<Raw> Section(std::vector<Raw> pairs, bool close = true) {
  // The section opens with the application name, the "DSTYLE" marker and a brace. Each pair that
  // follows is a 1070 node holding a variable's group code and then a node holding its value.
  // Without `close` the chain ends at the last pair node.
  std::vector<Raw> raws = {Text(1001, _T("ACAD")), Text(1000, _T("DSTYLE")), Text(1002, _T("{"))};
  raws.insert(raws.end(), pairs.begin(), pairs.end());
  if (close) raws.push_back(Text(1002, _T("}")));
  return raws;
}

void SetSection(QyDbRotatedDimension* d, const std::vector<Raw>& raws) {
  resbuf* chain = Chain(raws);
  EXPECT_EQ(d->setXData(chain), Qycore::eOk);
  // The chain still belongs to this function after setXData(), so it is released here whether or
  // not the call succeeded.
  Kv::qyutRelRb(chain);
}

TEST_F(DimVarTable, RowsHaveTheirNamesCodesTypesAndNumbersInOrder) {
  KvDimVarTable t;
  t.Init();
  struct Case {
    int row;
    const TCHAR* name;
    int code;
    int type;
    int number;
  };
  // The type tells which accessor fits a row: 5001 goes with Real(), 5003 with Int() and 5005 with
  // Text(). DIMADEC's 5001 + 2 is 5003, the same type as DIMTZIN. DIMFRAC has variable number 0,
  // so that number cannot serve as a key for every row.
  const Case cases[] = {
      {kDIMADEC, _T("DIMADEC"), 179, 5001 + 2, 35659},
      {kDIMASZ, _T("DIMASZ"), 41, 5001, 35669},
      {kDIMBLK, _T("DIMBLK"), 5, 5005, 35671},
      {kDIMLDRBLK, _T("DIMLDRBLK"), 341, 5005, 50210},
      {kDIMLFAC, _T("DIMLFAC"), 144, 5001, 35686},
      {kDIMTZIN, _T("DIMTZIN"), 284, 5003, 35717},
      {kDIMFRAC, _T("DIMFRAC"), 276, 5003, 0},
      {kDIMFXL, _T("DIMFXL"), 49, 5001, 50220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(t[c.row].name, CString(c.name));
    EXPECT_EQ(t[c.row].groupCode, c.code);
    EXPECT_EQ(t[c.row].valueType, c.type);
    EXPECT_EQ(t[c.row].variableNumber, c.number);
  }
  // Every code is different and indexes its own row.
  EXPECT_EQ(t.codeIndex().size(), size_t{kDimVarCount});
  for (int row = 0; row < kDimVarCount; ++row) EXPECT_EQ(t.codeIndex().at(t[row].groupCode), row);
  // One row past the last variable must exist and have an empty name, so kDimVarCount itself is a
  // valid index.
  EXPECT_TRUE(t[kDimVarCount].name.IsEmpty());
  // Every variable the style indexes by a shared code is the same variable here.
  int count = 0;
  const KvDimVar::CodeRow* rows = KvDimVar::CodeRows(count);
  for (int i = 0; i < count; ++i) {
    const auto found = t.codeIndex().find(static_cast<int16_t>(rows[i].code));
    // The style may list codes that have no row in the table; only codes known to both are
    // compared.
    if (found == t.codeIndex().end()) continue;
    EXPECT_EQ(t[found->second].name, CString(rows[i].name));
  }
}

TEST_F(DimVarTable, DerivedFitAndUnit) {
  struct Case {
    int move, atfit, fit;
    int lunit, frac, unit;
  };
  // DIMFIT follows DIMATFIT unless DIMTMOVE is 1, which gives 4, or 2, which gives 5: {1, 3}
  // yields 4, while {3, 0} falls through to 0. DIMUNIT starts from DIMLUNIT: with DIMFRAC 2, 4
  // becomes 6 and 5 becomes 7, with DIMFRAC 0 the 4 stays, and 6 becomes 8.
  const Case cases[] = {{1, 3, 4, 4, 2, 6}, {0, 3, 3, 4, 0, 4}, {2, 1, 5, 5, 2, 7},
                        {0, 2, 2, 6, 0, 8}, {0, 3, 3, 2, 2, 2}, {3, 0, 0, 7, 2, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.move << " " << c.lunit << " " << c.frac);
    Style([&](QyDbDimStyleTableRecord* s) {
      s->setDimtmove(c.move);
      s->setDimatfit(c.atfit);
      s->setDimlunit(c.lunit);
      s->setDimfrac(c.frac);
    });
    const KvDimVarTable t = Load();
    EXPECT_EQ(t.Int(kDIMFIT), c.fit);
    EXPECT_EQ(t.Int(kDIMUNIT), c.unit);
  }
  // An override of the derived variable itself never survives.
  Style([](QyDbDimStyleTableRecord* s) { s->setDimtmove(1); });
  // The last case left DIMATFIT at 0, so the 4 can come only from DIMTMOVE 1. Had the override
  // under code 287 been kept, the result would be 1.
  EXPECT_EQ(Load([](QyDbRotatedDimension* d) {
              SetSection(d, Section({Int(1070, 287), Int(1070, 1)}));
            }).Int(kDIMFIT),
            4);
}

TEST_F(DimVarTable, StyleValuesFillTheRows) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimasz(2.5);
    s->setDimse1(true);
    s->setDimtad(0);
    s->setDimpost(_T("<> mm"));
    s->setDimdsep(_T(','));
    QyCmColor red;
    red.setColorIndex(1);
    s->setDimclrd(red);
    QyCmColor byLayer;
    byLayer.setColorIndex(256);
    s->setDimclre(byLayer);
    s->setDimblk(_T("_DOT"));
  });
  const KvDimVarTable t = Load();
  // Exact comparison is meant here: the value must pass from style to row without arithmetic.
  EXPECT_EQ(t.Real(kDIMASZ), 2.5);
  EXPECT_EQ(t.Int(kDIMSE1), 1);
  EXPECT_EQ(t.Int(kDIMTAD), 0);
  EXPECT_EQ(t.Text(kDIMPOST), CString(_T("<> mm")));
  EXPECT_EQ(t.Int(kDIMDSEP), ',');
  EXPECT_EQ(t.Int(kDIMCLRD), 1);
  EXPECT_EQ(t.Int(kDIMCLRE), 256);
  EXPECT_EQ(t.Int(kDIMCLRT), 0);  // by block
  EXPECT_EQ(t.Text(kDIMBLK), CString(_T("_DOT")));
}

TEST_F(DimVarTable, WithoutAStyleNothingIsFilledNorOverridden) {
  KvDimVarTable t;
  t.Init();
  Change<QyDbRotatedDimension>(dim, [&](QyDbRotatedDimension* d) {
    d->setDimensionStyle(QyDbObjectId());
    // The same kind of pair sets DIMASZ to 3 in OverridePairs, so the 0.0 below shows that a null
    // style stops the overrides as well as the style values.
    SetSection(d, Section({Int(1070, 41), Real(3.0)}));
    LoadDimensionVariables(d, t, db.get());
  });
  // It stays 0 and does not become 1, so the replacement of a zero DIMSCALE does not happen on
  // this path either.
  EXPECT_EQ(t.Real(kDIMSCALE), 0.0);
  EXPECT_EQ(t.Real(kDIMASZ), 0.0);
  EXPECT_TRUE(t.Text(kDIMBLK).IsEmpty());
}

TEST_F(DimVarTable, OverridePairs) {
  const QyDbObjectId open = AddBlock(_T("_OPEN"));
  const CString openHandle = HandleOf(open);
  // A valid handle of an existing object that is not a block record, to tell a wrong kind of
  // object from a missing one.
  const CString otherHandle = HandleOf(db->layerTableId());
  // This is the name that must show through when an arrow override is refused.
  Style([](QyDbDimStyleTableRecord* s) { s->setDimblk(_T("_DOT")); });
  struct Case {
    const char* what;
    std::vector<Raw> pairs;
    int row;
    double real;
    CString text;
  };
  // Where an override is not taken, the expected value is the style's own: 0.18 for DIMASZ and
  // "_DOT" for DIMBLK. Codes 342 and 5 both lead to the DIMBLK row. In the last case the pair for
  // code 4 must not disturb the text set by code 3.
  const std::vector<Case> cases = {
      {"DIMSCALE 0 becomes 1", {Int(1070, 40), Real(0.0)}, kDIMSCALE, 1.0, {}},
      {"DIMSCALE 1e-12 becomes 1", {Int(1070, 40), Real(1e-12)}, kDIMSCALE, 1.0, {}},
      {"later pair wins", {Int(1070, 41), Real(2.0), Int(1070, 41), Real(3.0)}, kDIMASZ, 3.0, {}},
      {"integer for a real is passed over", {Int(1070, 41), Int(1070, 5)}, kDIMASZ, 0.18, {}},
      {"a pair without a value is ignored", {Int(1070, 41)}, kDIMASZ, 0.18, {}},
      {"342 with the handle of a block",
       {Int(1070, 342), Text(1005, openHandle)},
       kDIMBLK,
       0,
       _T("_OPEN")},
      {"5 with the handle of a block",
       {Int(1070, 5), Text(1005, openHandle)},
       kDIMBLK,
       0,
       _T("_OPEN")},
      {"handle of no block record",
       {Int(1070, 342), Text(1005, otherHandle)},
       kDIMBLK,
       0,
       _T("_DOT")},
      {"DIMPOST as it is",
       {Int(1070, 3), Text(1000, _T("<>\"")), Int(1070, 4), Text(1000, _T("x"))},
       kDIMPOST,
       0,
       _T("<>\"")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Complete pairs make an even node count and get the closing brace. The lone 41 has size 1,
    // and 1 % 2 is not 0, so its section ends right after the code. Every case sets its own
    // section on the same dimension.
    const KvDimVarTable t = Load([&](QyDbRotatedDimension* d) {
      // The last pair's missing value: the closing node would be read as one.
      SetSection(d, Section(c.pairs, c.pairs.size() % 2 == 0));
    });
    if (t[c.row].valueType == 5005) {
      EXPECT_EQ(t.Text(c.row), c.text);
    } else {
      EXPECT_DOUBLE_EQ(t.Real(c.row), c.real);
    }
  }
  // A style whose DIMSCALE is 0 keeps it without an override.
  Style([](QyDbDimStyleTableRecord* s) { s->setDimscale(0.0); });
  // The dimension still carries the section of the last case, which has no pair for code 40. Only
  // a DIMSCALE that comes from an override is raised from 0 to 1.
  EXPECT_EQ(Load().Real(kDIMSCALE), 0.0);
}

TEST_F(DimVarTable, OverridesThroughTheDimensionsOwnSetters) {
  const KvDimVarTable t = Load([](QyDbRotatedDimension* d) {
    // Zero is a genuine override value here and must not be mistaken for an unset one.
    d->setDimtad(0);
    d->setDimasz(0.5);
    QyCmColor colour;
    colour.setColorIndex(3);
    d->setDimclrt(colour);
  });
  EXPECT_EQ(t.Int(kDIMTAD), 0);
  EXPECT_EQ(t.Real(kDIMASZ), 0.5);
  EXPECT_EQ(t.Int(kDIMCLRT), 3);
}

// The dimension stores a DIMTXSTY override as the handle of the text style; the table takes
// the style it names (and still takes a plain name for the driver to resolve).
TEST_F(DimVarTable, TextStyleOverrideIsReadAsAHandleThenAsAName) {
  const QyDbObjectId mono = AddTextStyle(_T("Mono"));
  KvDimVarTable t = Load([&](QyDbRotatedDimension* d) { d->setDimtxsty(mono); });
  EXPECT_EQ(t.Text(kDIMTXSTY), CString(_T("Mono")));
  // A handle yields both the style's name and its id.
  EXPECT_EQ(t[kDIMTXSTY].id, mono);
  t = Load([&](QyDbRotatedDimension* d) {
    SetSection(d, Section({Int(1070, 340), Text(1000, _T("Mono"))}));
  });
  EXPECT_EQ(t.Text(kDIMTXSTY), CString(_T("Mono")));
  // A plain name leaves the id null even though a style called "Mono" exists, so users of the row
  // must be ready to look the style up by its text.
  EXPECT_TRUE(t[kDIMTXSTY].id.isNull());
}

TEST_F(DimVarTable, PendingArrowNamesNeedTheSection) {
  Style([](QyDbDimStyleTableRecord* s) { s->setDimblk(_T("_OBLIQUE")); });
  // No block "_DOT" exists, so the name waits as the pending one; an override makes the section.
  KvDimVarTable t = Load([](QyDbRotatedDimension* d) {
    d->setDimblk(_T("_DOT"));
    d->setDimtad(0);
  });
  EXPECT_EQ(t.Text(kDIMBLK), CString(_T("_DOT")));
  t = Load([](QyDbRotatedDimension* d) {
    d->setDimblk(_T("_DOT"));
    d->setXData(nullptr);
    // The application name alone, without a "DSTYLE" section, is not enough: the pending "_DOT" is
    // passed over and the style's "_OBLIQUE" stands.
    resbuf* chain = Chain({Text(1001, _T("ACAD"))});
    d->setXData(chain);
    Kv::qyutRelRb(chain);
  });
  EXPECT_EQ(t.Text(kDIMBLK), CString(_T("_OBLIQUE")));
}

TEST_F(DimVarTable, BlockNameFromHandle) {
  const QyDbObjectId open = AddBlock(_T("_OPEN"));
  EXPECT_EQ(BlockNameFromHandle(HandleOf(open), db.get()), CString(_T("_OPEN")));
  // Failure is reported as an empty name in each of these cases: an empty handle, a handle no
  // object has, and the handle of a dimension style, which exists but is no block.
  EXPECT_TRUE(BlockNameFromHandle(CString(), db.get()).IsEmpty());
  EXPECT_TRUE(BlockNameFromHandle(_T("FFFFFF"), db.get()).IsEmpty());
  EXPECT_TRUE(BlockNameFromHandle(HandleOf(standard), db.get()).IsEmpty());
}

}  // namespace
