// Dimension style records: new values, access by group code, the header copy and filing.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"

namespace {

TEST(DimStyleRecord, NewRecordHoldsTheStartingValues) {
  QyDbDimStyleTableRecord r;
  EXPECT_TRUE(r.dimtofl() && r.dimtoh());
  EXPECT_EQ(r.dimtad(), 1);
  EXPECT_EQ(r.dimtolj(), 1);
  EXPECT_EQ(r.dimdec(), 4);
  EXPECT_EQ(r.dimtdec(), 4);
  EXPECT_EQ(r.dimaltd() + r.dimalttd() + r.dimaltu() + r.dimlunit(), 8);
  EXPECT_EQ(r.dimatfit(), 3);
  EXPECT_EQ(r.dimfit(), 3);
  EXPECT_EQ(r.dimunit(), 2);
  EXPECT_EQ(r.dimdsep(), ',');
  EXPECT_EQ(r.dimaltf(), 25.4);
  EXPECT_EQ(r.dimasz(), 0.18);
  EXPECT_EQ(r.dimexe(), 0.18);
  EXPECT_EQ(r.dimtxt(), 0.18);
  EXPECT_EQ(r.dimcen(), 0.09);
  EXPECT_EQ(r.dimgap(), 0.09);
  EXPECT_EQ(r.dimdli(), 0.38);
  EXPECT_EQ(r.dimexo(), 0.0625);
  EXPECT_EQ(r.dimlfac() + r.dimscale() + r.dimtfac() + r.dimfxl(), 4.0);
  // A new colour of the family.
  EXPECT_TRUE(r.dimclrd() == QyCmColor());
  EXPECT_TRUE(r.dimtxsty().isNull());
  EXPECT_EQ(CString(r.dimpost()), CString(_T("")));
}

TEST(DimStyleRecord, IndexedAccessFollowsTheCodes) {
  QyDbDimStyleTableRecord r;
  r.SetDimVarInt(71, 2);
  EXPECT_FALSE(r.dimtol());
  r.SetDimVarInt(71, 1);
  EXPECT_TRUE(r.dimtol());
  EXPECT_EQ(r.GetDimVarInt(71), 1);
  r.SetDimVarInt(176, 256);
  EXPECT_TRUE(r.dimclrd().isByLayer());
  EXPECT_EQ(r.GetDimVarInt(176), 256);
  r.SetDimVarInt(177, 0);
  EXPECT_EQ(r.GetDimVarInt(177), 0);
  r.SetDimVarInt(278, 0x1002E);
  EXPECT_EQ(r.dimdsep(), '.');
  r.SetDimVarInt(371, 25);
  EXPECT_EQ(r.dimlwd(), 25);
  EXPECT_EQ(r.GetDimVarInt(99), 0);

  r.SetDimVarDouble(40, 2.5);
  EXPECT_EQ(r.dimscale(), 2.5);
  EXPECT_EQ(r.GetDimVarDouble(40), 2.5);
  EXPECT_EQ(r.GetDimVarDouble(99), 0.0);
  EXPECT_EQ(r.GetDimVarDouble(71), 0.0);
  r.SetDimVarDouble(99, 7.0);

  r.SetDimVarString(3, _T("<>mm"));
  r.SetDimVarString(4, _T("in"));
  r.SetDimVarString(5, _T("x"));
  EXPECT_EQ(CString(r.dimpost()), CString(_T("<>mm")));
  EXPECT_EQ(CString(r.GetDimVarString(4)), CString(_T("in")));
  EXPECT_EQ(CString(r.GetDimVarString(5)), CString(_T("")));
  EXPECT_TRUE(r.GetDimVarObjectId(40).isNull());
}

// The dimension-style attribute table of python3-ezdxf: attribute name -> group code.
std::map<std::string, int> EzdxfCodes() {
  std::map<std::string, int> codes;
  FILE* pipe = popen(
      "/usr/bin/python3 -c \"from ezdxf.entities.dimstyle import acdb_dimstyle as t\n"
      "for n, a in t.attribs.items(): print(n, a.code)\" 2>/dev/null",
      "r");
  if (pipe == nullptr) return codes;
  char name[128];
  int code = 0;
  while (fscanf(pipe, "%127s %d", name, &code) == 2) codes[name] = code;
  pclose(pipe);
  return codes;
}

TEST(DimStyleRecord, GroupCodesAgreeWithEzdxf) {
  const std::map<std::string, int> ezdxf = EzdxfCodes();
  if (ezdxf.empty())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  int count = 0;
  const KvDimVar::CodeRow* rows = KvDimVar::CodeRows(count);
  int checked = 0;
  for (int i = 0; i < count; ++i) {
    if (rows[i].code == 0) continue;
    std::string name;
    for (const TCHAR* c = rows[i].name; *c != 0; ++c) {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    SCOPED_TRACE(name);
    // Ids are the handle attributes; the plain ones are ezdxf's own conveniences.
    auto it = ezdxf.find(name + "_handle");
    if (it == ezdxf.end()) it = ezdxf.find(name);
    ASSERT_NE(it, ezdxf.end());
    EXPECT_EQ(rows[i].code, it->second);
    ++checked;
  }
  EXPECT_EQ(checked, 71);
}

TEST(DimStyleRecord, FilingCarriesTheFieldsTheVersionAllows) {
  QyDbDimStyleTableRecord from;
  from.setName(_T("Iso"));
  from.setDimalt(true);
  from.setDimscale(3);
  from.setDimtol(true);
  from.setDimdsep('.');
  from.setDimpost(_T("mm"));
  from.setDimblk(_T("_DOT"));
  from.setDimfxlon(true);
  from.setDimfxl(4);
  from.setDimarcsym(2);
  from.setDimclrt([] {
    QyCmColor c;
    c.setColorIndex(3);
    return c;
  }());

  struct Case {
    int version;
    bool fixedLength;
    bool rest;
  };
  for (const Case& c : {Case{2, false, false}, Case{3, true, false}, Case{4, true, true}}) {
    SCOPED_TRACE(c.version);
    QyDbDwgFiler filer(QyDb::kCopyFiler, static_cast<QyDb::QyDbKvEntityVersion>(c.version));
    ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    QyDbDimStyleTableRecord to;
    ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
    const TCHAR* name = nullptr;
    to.getName(name);
    EXPECT_EQ(CString(name), CString(_T("Iso")));
    EXPECT_TRUE(to.dimalt());
    EXPECT_EQ(to.dimscale(), 3);
    EXPECT_TRUE(to.dimtol());
    EXPECT_EQ(to.dimdsep(), '.');
    EXPECT_EQ(CString(to.dimpost()), CString(_T("mm")));
    EXPECT_EQ(to.dimclrt().colorIndex(), 3);
    EXPECT_EQ(to.dimfit(), 3);
    EXPECT_EQ(to.dimfxlon(), c.fixedLength);
    EXPECT_EQ(to.dimfxl(), c.fixedLength ? 4.0 : 1.0);
    EXPECT_EQ(CString(to.getDimblk()), CString(c.rest ? _T("_DOT") : _T("")));
    EXPECT_EQ(to.dimarcsym(), c.rest ? 2 : 0);
  }
}

TEST(DimStyleRecord, HeaderCopySetsFitAndUnitAndLeavesArrowsAndTexts) {
  KvTestStart::Database();
  QyDbDatabase db(false, false);
  QyDbDimStyleTableRecord r;
  r.setDimpost(_T("kept"));
  r.setDimblk(_T("_OPEN"));
  r.setDimfit(1);
  r.setDimunit(5);
  r.setDimtad(7);
  r.setDimlwd(30);
  r.ReadSysVar(&db);
  EXPECT_EQ(CString(r.dimpost()), CString(_T("kept")));
  EXPECT_EQ(CString(r.getDimblk()), CString(_T("_OPEN")));
  EXPECT_EQ(r.dimfit(), 3);
  EXPECT_EQ(r.dimunit(), 2);
  int tad = -1;
  ASSERT_TRUE(db.imp()->SysVar().GetSysVar(_T("DIMTAD"), tad));
  EXPECT_EQ(r.dimtad(), tad);
  double scale = 0;
  const resbuf* rb = db.imp()->SysVar().GetSysVar(_T("DIMSCALE"));
  ASSERT_NE(rb, nullptr);
  scale = rb->resval.rreal;
  EXPECT_EQ(r.dimscale(), scale);
}

TEST(DimStyleTable, TheDefaultDrawingHasStandardAndAddsGiveTheCurrentTextStyle) {
  KvTestStart::Database();
  QyDbDatabase db;
  QyDbObjectId standard;
  ASSERT_EQ(db.getAcDbObjectId(standard, false, QyDbHandle(0x1015, 0)), Qycore::eOk);
  EXPECT_EQ(db.dimstyle(), standard);
  QyDbObjectPointer<QyDbDimStyleTable> table(db.dimStyleTableId(), QyDb::kForWrite);
  ASSERT_EQ(table.openStatus(), Qycore::eOk);
  QyDbDimStyleTableRecord* record = nullptr;
  ASSERT_EQ(table->getAt(_T("standard"), record), Qycore::eOk);
  EXPECT_EQ(record->objectId(), standard);
  EXPECT_EQ(record->dimfit(), 3);
  record->close();

  // A record without a text style takes the current one; one with a style keeps it.
  auto* plain = new QyDbDimStyleTableRecord();
  plain->setName(_T("Plain"));
  ASSERT_EQ(table->add(plain), Qycore::eOk);
  EXPECT_EQ(plain->dimtxsty(), db.textstyle());
  plain->close();
  auto* styled = new QyDbDimStyleTableRecord();
  styled->setName(_T("Styled"));
  styled->setDimtxsty(standard);
  ASSERT_EQ(table->add(styled), Qycore::eOk);
  EXPECT_EQ(styled->dimtxsty(), standard);
  styled->close();

  EXPECT_EQ(table->getAt(_T("Missing"), record), Qycore::eKeyNotFound);
  EXPECT_EQ(record, nullptr);

  // One iterator at a time; it walks the records as dimension styles.
  QyDbDimStyleTableIterator* first = nullptr;
  ASSERT_EQ(table->newIterator(first), Qycore::eOk);
  QyDbDimStyleTableIterator* second = nullptr;
  EXPECT_EQ(table->newIterator(second), Qycore::eIteratorInUse);
  EXPECT_EQ(second, nullptr);
  int count = 0;
  for (; !first->done(); first->step()) {
    QyDbDimStyleTableRecord* walked = nullptr;
    ASSERT_EQ(first->getRecord(walked), Qycore::eOk);
    walked->close();
    ++count;
  }
  EXPECT_EQ(count, 3);
  delete first;
  ASSERT_EQ(table->newIterator(second), Qycore::eOk);
  delete second;
}

TEST(DimStyleTable, ADatabaseWithoutTheDefaultDrawingHasNoStyle) {
  KvTestStart::Database();
  QyDbDatabase db(false, false);
  QyDbObjectPointer<QyDbDimStyleTable> table(db.dimStyleTableId());
  EXPECT_FALSE(table->has(_T("Standard")));
}

// Every field with a value of its own, filed in the order and kinds that drawings written before
// hold, and read back whole.
TEST(DimStyleRecord, TheFilingFormatStaysAsDrawingsHoldIt) {
  QyDbDimStyleTableRecord record;
  record.setName(_T("Pinned"));
  QyDbDimStyleTableRecordImp& d = *record.dimStyleImp();
  int n = 0;
#define KV_VARY(KIND, NAME, GET, SET, VALUE, CODE) KvTest::Vary(n, d.GET);
  KV_DIMSTYLE_VARIABLES(KV_VARY)
#undef KV_VARY
  KvTest::VaryAll(n, d.dimapost, d.dimpost, d.dimfit, d.dimunit, d.dimblkName, d.dimblk1Name,
                  d.dimblk2Name, d.dimldrblkName);
  d.dimdsep = '.';
  std::string again;
  EXPECT_EQ(KvTest::FiledItemsOf(record, 4, &again),
            "s1 t\"Pinned\" s1 s0 s3 r4.5 r5.5 s6 s7 s8 s9 t\"t60\" r10.5 s11 s12 s13 "
            "id8000:0 id8000:0 id8000:0 r14.5 l51318799 l51384592 l51450385 s18 "
            "r19.5 r20.5 s46 r21.5 r22.5 s23 r24.5 s25 id8000:0 r26.5 s1 s28 s29 "
            "s30 t\"t61\" r31.5 s0 r33.5 s0 s1 s0 s1 s0 s39 s40 r41.5 s0 s1 r44.5 "
            "s45 s0 s1 s0 s49 r50.5 r51.5 r52.5 id8000:0 r53.5 s54 s1 s56 s62 s63 "
            "s1 r58.5 id8000:0 id8000:0 id8000:0 t\"t64\" t\"t65\" t\"t66\" t\"t67\" s59");
  EXPECT_EQ(again, KvTest::FiledItemsOf(record, 4));
}

}  // namespace
