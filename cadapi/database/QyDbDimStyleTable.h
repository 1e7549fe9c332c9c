#pragma once
// Dimension styles: named sets of dimension variables that dimensions take their look from.
// Each variable is reachable by its own accessors and by its DXF group code; a record can be
// filled from the database's current header values.
#include <cstdint>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/QyCmColor.h"

class QyDbDatabase;

// The variables with virtual accessors, in accessor order: kind, upper-case name, getter,
// setter, value of a new record, group code (0: no code).
#define KV_DIMSTYLE_VARIABLES(X)                          \
  X(Int, DIMADEC, dimadec, setDimadec, 0, 179)            \
  X(Bool, DIMALT, dimalt, setDimalt, false, 170)          \
  X(Int, DIMALTD, dimaltd, setDimaltd, 2, 171)            \
  X(Double, DIMALTF, dimaltf, setDimaltf, 25.4, 143)      \
  X(Double, DIMALTRND, dimaltrnd, setDimaltrnd, 0.0, 148) \
  X(Int, DIMALTTD, dimalttd, setDimalttd, 2, 274)         \
  X(Int, DIMALTTZ, dimalttz, setDimalttz, 0, 286)         \
  X(Int, DIMALTU, dimaltu, setDimaltu, 2, 273)            \
  X(Int, DIMALTZ, dimaltz, setDimaltz, 0, 285)            \
  X(Double, DIMASZ, dimasz, setDimasz, 0.18, 41)          \
  X(Int, DIMATFIT, dimatfit, setDimatfit, 3, 289)         \
  X(Int, DIMAUNIT, dimaunit, setDimaunit, 0, 275)         \
  X(Int, DIMAZIN, dimazin, setDimazin, 0, 79)             \
  X(Id, DIMBLK, dimblk, setDimblk, {}, 342)               \
  X(Id, DIMBLK1, dimblk1, setDimblk1, {}, 343)            \
  X(Id, DIMBLK2, dimblk2, setDimblk2, {}, 344)            \
  X(Double, DIMCEN, dimcen, setDimcen, 0.09, 141)         \
  X(Color, DIMCLRD, dimclrd, setDimclrd, {}, 176)         \
  X(Color, DIMCLRE, dimclre, setDimclre, {}, 177)         \
  X(Color, DIMCLRT, dimclrt, setDimclrt, {}, 178)         \
  X(Int, DIMDEC, dimdec, setDimdec, 4, 271)               \
  X(Double, DIMDLE, dimdle, setDimdle, 0.0, 46)           \
  X(Double, DIMDLI, dimdli, setDimdli, 0.38, 43)          \
  X(Double, DIMEXE, dimexe, setDimexe, 0.18, 44)          \
  X(Double, DIMEXO, dimexo, setDimexo, 0.0625, 42)        \
  X(Int, DIMFRAC, dimfrac, setDimfrac, 0, 276)            \
  X(Double, DIMGAP, dimgap, setDimgap, 0.09, 147)         \
  X(Int, DIMJUST, dimjust, setDimjust, 0, 280)            \
  X(Id, DIMLDRBLK, dimldrblk, setDimldrblk, {}, 341)      \
  X(Double, DIMLFAC, dimlfac, setDimlfac, 1.0, 144)       \
  X(Bool, DIMLIM, dimlim, setDimlim, false, 72)           \
  X(Int, DIMLUNIT, dimlunit, setDimlunit, 2, 277)         \
  X(Weight, DIMLWD, dimlwd, setDimlwd, 0, 371)            \
  X(Weight, DIMLWE, dimlwe, setDimlwe, 0, 372)            \
  X(Double, DIMRND, dimrnd, setDimrnd, 0.0, 45)           \
  X(Bool, DIMSAH, dimsah, setDimsah, false, 173)          \
  X(Double, DIMSCALE, dimscale, setDimscale, 1.0, 40)     \
  X(Bool, DIMSD1, dimsd1, setDimsd1, false, 281)          \
  X(Bool, DIMSD2, dimsd2, setDimsd2, false, 282)          \
  X(Bool, DIMSE1, dimse1, setDimse1, false, 75)           \
  X(Bool, DIMSE2, dimse2, setDimse2, false, 76)           \
  X(Bool, DIMSOXD, dimsoxd, setDimsoxd, false, 175)       \
  X(Int, DIMTAD, dimtad, setDimtad, 1, 77)                \
  X(Int, DIMTDEC, dimtdec, setDimtdec, 4, 272)            \
  X(Double, DIMTFAC, dimtfac, setDimtfac, 1.0, 146)       \
  X(Bool, DIMTIH, dimtih, setDimtih, false, 73)           \
  X(Bool, DIMTIX, dimtix, setDimtix, false, 174)          \
  X(Double, DIMTM, dimtm, setDimtm, 0.0, 48)              \
  X(Int, DIMTMOVE, dimtmove, setDimtmove, 0, 279)         \
  X(Bool, DIMTOFL, dimtofl, setDimtofl, true, 172)        \
  X(Bool, DIMTOH, dimtoh, setDimtoh, true, 74)            \
  X(Bool, DIMTOL, dimtol, setDimtol, false, 71)           \
  X(Int, DIMTOLJ, dimtolj, setDimtolj, 1, 283)            \
  X(Double, DIMTP, dimtp, setDimtp, 0.0, 47)              \
  X(Double, DIMTSZ, dimtsz, setDimtsz, 0.0, 142)          \
  X(Double, DIMTVP, dimtvp, setDimtvp, 0.0, 145)          \
  X(Id, DIMTXSTY, dimtxsty, setDimtxsty, {}, 340)         \
  X(Double, DIMTXT, dimtxt, setDimtxt, 0.18, 140)         \
  X(Int, DIMTZIN, dimtzin, setDimtzin, 0, 284)            \
  X(Bool, DIMUPT, dimupt, setDimupt, false, 288)          \
  X(Int, DIMZIN, dimzin, setDimzin, 0, 78)                \
  X(Bool, DIMFXLON, dimfxlon, setDimfxlon, false, 290)    \
  X(Double, DIMFXL, dimfxl, setDimfxl, 1.0, 49)           \
  X(Id, DIMLTYPE, dimltype, setDimltype, {}, 345)         \
  X(Id, DIMLTEX1, dimltex1, setDimltex1, {}, 346)         \
  X(Id, DIMLTEX2, dimltex2, setDimltex2, {}, 347)         \
  X(Int, DIMARCSYM, dimarcsym, setDimarcsym, 0, 0)

namespace KvDimVar {
using Int = int;
using Bool = bool;
using Double = double;
using Id = QyDbObjectId;
using Color = QyCmColor;
using Weight = int32_t;
// The decimal separator is a character of the family's texts.
using Char = TCHAR;

// One variable with a group code: its name and code, for checks against other tables.
struct CodeRow {
  const TCHAR* name;
  int code;
};
// Every variable that the indexed access reaches, the text and separator ones included.
const CodeRow* CodeRows(int& count);
}  // namespace KvDimVar

class QyDbDimStyleTableRecordImp {
 public:
  QyDbDimStyleTableRecordImp() = default;
  QyDbDimStyleTableRecordImp(const QyDbDimStyleTableRecordImp&) = default;
  QyDbDimStyleTableRecordImp& operator=(const QyDbDimStyleTableRecordImp&) = default;
  virtual ~QyDbDimStyleTableRecordImp() = default;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

#define KV_DIMSTYLE_FIELD(KIND, NAME, GET, SET, VALUE, CODE) KvDimVar::KIND GET = VALUE;
  KV_DIMSTYLE_VARIABLES(KV_DIMSTYLE_FIELD)
#undef KV_DIMSTYLE_FIELD
  CString dimapost;
  CString dimpost;
  KvDimVar::Char dimdsep = 44;
  int dimfit = 3;
  int dimunit = 2;
  CString dimblkName;
  CString dimblk1Name;
  CString dimblk2Name;
  CString dimldrblkName;
};

class QyDbDimStyleTableRecord : public QyDbSymbolTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbDimStyleTableRecord)
 public:
  QyDbDimStyleTableRecord();
  ~QyDbDimStyleTableRecord() override;

#define KV_DIMSTYLE_ACCESSORS(KIND, NAME, GET, SET, VALUE, CODE) \
  virtual KvDimVar::KIND GET() const;                            \
  virtual Qycore::ErrorStatus SET(const KvDimVar::KIND& value);
  KV_DIMSTYLE_VARIABLES(KV_DIMSTYLE_ACCESSORS)
#undef KV_DIMSTYLE_ACCESSORS
  const TCHAR* dimapost() const;
  Qycore::ErrorStatus setDimapost(LPCTSTR text);
  const TCHAR* dimpost() const;
  virtual Qycore::ErrorStatus setDimpost(LPCTSTR text);
  KvDimVar::Char dimdsep() const;
  Qycore::ErrorStatus setDimdsep(KvDimVar::Char separator);
  int dimfit() const;
  Qycore::ErrorStatus setDimfit(int value);
  int dimunit() const;
  Qycore::ErrorStatus setDimunit(int value);
  // The arrow block names, kept apart from the arrow block ids.
  const TCHAR* getDimblk() const;
  const TCHAR* getDimblk1() const;
  const TCHAR* getDimblk2() const;
  const TCHAR* getDimldrblk() const;
  Qycore::ErrorStatus setDimblk(LPCTSTR name);
  Qycore::ErrorStatus setDimblk1(LPCTSTR name);
  Qycore::ErrorStatus setDimblk2(LPCTSTR name);
  Qycore::ErrorStatus setDimldrblk(LPCTSTR name);

  // By group code. Bools read 0 or 1 and are set only by 1; colours go by colour index; an
  // unknown code reads as nothing and writes nothing (a setter still marks the record).
  int GetDimVarInt(int code) const;
  void SetDimVarInt(int code, int value);
  double GetDimVarDouble(int code) const;
  void SetDimVarDouble(int code, double value);
  QyDbObjectId GetDimVarObjectId(int code) const;
  void SetDimVarObjectId(int code, const QyDbObjectId& id);
  const TCHAR* GetDimVarString(int code) const;
  void SetDimVarString(int code, LPCTSTR text);

  // Copies the database's current dimension variables in (arrow blocks and texts excluded).
  void ReadSysVar(QyDbDatabase* database);

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbDimStyleTableRecordImp* dimStyleImp() const { return m_dimImp; }

 private:
  QyDbDimStyleTableRecordImp* m_dimImp;
};

class QyDbDimStyleTableIterator : public QyDbSymbolTableIterator {
 public:
  // 46 (closed again) for a record of another class.
  Qycore::ErrorStatus getRecord(QyDbDimStyleTableRecord*& record,
                                QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;

 private:
  friend class QyDbDimStyleTable;
  using QyDbSymbolTableIterator::QyDbSymbolTableIterator;
};

class QyDbDimStyleTable : public QyDbSymbolTable {
  QYRX_DECLARE_MEMBERS(QyDbDimStyleTable)
 public:
  ~QyDbDimStyleTable() override = default;
  using QyDbSymbolTable::add;
  using QyDbSymbolTable::getAt;
  using QyDbSymbolTable::newIterator;
  // 20051 while another iterator of the table lives (unless open protection is off).
  Qycore::ErrorStatus newIterator(QyDbDimStyleTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;
  // A record without a text style first gets the database's current one, so the table must
  // be in a database; then the table's add.
  Qycore::ErrorStatus add(QyDbDimStyleTableRecord* record);
  Qycore::ErrorStatus add(QyDbObjectId& id, QyDbDimStyleTableRecord* record);
  // The record of the name as a dimension style: 46 (closed again) for another class.
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbDimStyleTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
};

class QyDbDatabaseImp;

namespace Kv {
// The "Standard" dimension style of a new drawing: filled from the header, added under its
// fixed handle and made the current style.
void AddDefaultDimStyle(QyDbDatabaseImp* database);
}  // namespace Kv
