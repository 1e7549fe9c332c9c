#include "cadapi/database/QyDbDimStyleTable.h"

#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* MakeRecord() { return new QyDbDimStyleTableRecord(); }
QyRxObject* MakeTable() { return new QyDbDimStyleTable(); }

constexpr uint32_t kStandardDimStyleHandle = 0x1015;

enum class Kind { Int, Bool, Double, Id, Color, Weight };

// Where each kind of variable sits, for the indexed access and the header copy.
struct VarRef {
  Kind kind;
  const TCHAR* name;
  int code;
  void* (*field)(QyDbDimStyleTableRecordImp&);
};

#define KV_DIMSTYLE_REF(KIND, NAME, GET, SET, VALUE, CODE) \
  {Kind::KIND, _T(#NAME), CODE, [](QyDbDimStyleTableRecordImp& imp) -> void* { return &imp.GET; }},
const VarRef kVars[] = {KV_DIMSTYLE_VARIABLES(KV_DIMSTYLE_REF)};
#undef KV_DIMSTYLE_REF

const VarRef* FindCode(int code) {
  if (code == 0) return nullptr;
  for (const VarRef& ref : kVars) {
    if (ref.code == code) return &ref;
  }
  return nullptr;
}

constexpr int kDimDsepCode = 278;
constexpr int kDimFitCode = 287;
constexpr int kDimUnitCode = 270;
constexpr int kDimPostCode = 3;
constexpr int kDimApostCode = 4;

#define KV_DIMSTYLE_ROW(KIND, NAME, GET, SET, VALUE, CODE) {_T(#NAME), CODE},
const KvDimVar::CodeRow kCodeRows[] = {
    KV_DIMSTYLE_VARIABLES(KV_DIMSTYLE_ROW){_T("DIMAPOST"), kDimApostCode},
    {_T("DIMPOST"), kDimPostCode},
    {_T("DIMDSEP"), kDimDsepCode},
    {_T("DIMFIT"), kDimFitCode},
    {_T("DIMUNIT"), kDimUnitCode}};
#undef KV_DIMSTYLE_ROW

bool IsIntType(short type) { return type == KvRb::kLong || type == KvRb::kShort; }
int IntOf(const resbuf* rb) {
  return rb->restype == KvRb::kLong ? static_cast<int>(rb->resval.rlong) : rb->resval.rint;
}
// The result type of a header value by its stored code.
short TypeOf(const resbuf* rb) { return static_cast<short>(Kv::DXFToType(rb->restype)); }

namespace F = KvFields;
using D = QyDbDimStyleTableRecordImp;
// The variables in filing order (after the name): those every entity version files, those
// version 3 adds and those version 4 adds.
using DimStyleFields = F::Table<
    F::Field<F::Int, &D::dimadec>, F::Field<F::IntNonZeroFlag, &D::dimalt>,
    F::Field<F::Int, &D::dimaltd>, F::Field<F::Real, &D::dimaltf>, F::Field<F::Real, &D::dimaltrnd>,
    F::Field<F::Int, &D::dimalttd>, F::Field<F::Int, &D::dimalttz>, F::Field<F::Int, &D::dimaltu>,
    F::Field<F::Int, &D::dimaltz>, F::Field<F::TextOrEmpty, &D::dimapost>,
    F::Field<F::Real, &D::dimasz>, F::Field<F::Int, &D::dimatfit>, F::Field<F::Int, &D::dimaunit>,
    F::Field<F::Int, &D::dimazin>, F::Field<F::Id, &D::dimblk>, F::Field<F::Id, &D::dimblk1>,
    F::Field<F::Id, &D::dimblk2>, F::Field<F::Real, &D::dimcen>, F::Field<F::Color, &D::dimclrd>,
    F::Field<F::Color, &D::dimclre>, F::Field<F::Color, &D::dimclrt>, F::Field<F::Int, &D::dimdec>,
    F::Field<F::Real, &D::dimdle>, F::Field<F::Real, &D::dimdli>,
    F::Field<F::CharAsInt, &D::dimdsep>, F::Field<F::Real, &D::dimexe>,
    F::Field<F::Real, &D::dimexo>, F::Field<F::Int, &D::dimfrac>, F::Field<F::Real, &D::dimgap>,
    F::Field<F::Int, &D::dimjust>, F::Field<F::Id, &D::dimldrblk>, F::Field<F::Real, &D::dimlfac>,
    F::Field<F::IntFlag, &D::dimlim>, F::Field<F::Int, &D::dimlunit>, F::Field<F::Int, &D::dimlwd>,
    F::Field<F::Int, &D::dimlwe>, F::Field<F::TextOrEmpty, &D::dimpost>,
    F::Field<F::Real, &D::dimrnd>, F::Field<F::IntFlag, &D::dimsah>,
    F::Field<F::Real, &D::dimscale>, F::Field<F::IntFlag, &D::dimsd1>,
    F::Field<F::IntFlag, &D::dimsd2>, F::Field<F::IntFlag, &D::dimse1>,
    F::Field<F::IntFlag, &D::dimse2>, F::Field<F::IntFlag, &D::dimsoxd>,
    F::Field<F::Int, &D::dimtad>, F::Field<F::Int, &D::dimtdec>, F::Field<F::Real, &D::dimtfac>,
    F::Field<F::IntFlag, &D::dimtih>, F::Field<F::IntFlag, &D::dimtix>,
    F::Field<F::Real, &D::dimtm>, F::Field<F::Int, &D::dimtmove>, F::Field<F::IntFlag, &D::dimtofl>,
    F::Field<F::IntFlag, &D::dimtoh>, F::Field<F::IntFlag, &D::dimtol>,
    F::Field<F::Int, &D::dimtolj>, F::Field<F::Real, &D::dimtp>, F::Field<F::Real, &D::dimtsz>,
    F::Field<F::Real, &D::dimtvp>, F::Field<F::Id, &D::dimtxsty>, F::Field<F::Real, &D::dimtxt>,
    F::Field<F::Int, &D::dimtzin>, F::Field<F::IntFlag, &D::dimupt>, F::Field<F::Int, &D::dimzin>,
    F::Field<F::Int, &D::dimfit>, F::Field<F::Int, &D::dimunit>>;
using FixedLengthFields = F::Table<F::Field<F::Flag, &D::dimfxlon>, F::Field<F::Real, &D::dimfxl>>;
using LinetypeAndArrowFields =
    F::Table<F::Field<F::Id, &D::dimltype>, F::Field<F::Id, &D::dimltex1>,
             F::Field<F::Id, &D::dimltex2>, F::Field<F::Text, &D::dimblkName>,
             F::Field<F::Text, &D::dimblk1Name>, F::Field<F::Text, &D::dimblk2Name>,
             F::Field<F::Text, &D::dimldrblkName>, F::Field<F::Int, &D::dimarcsym>>;
}  // namespace

namespace KvDimVar {
const CodeRow* CodeRows(int& count) {
  count = static_cast<int>(sizeof(kCodeRows) / sizeof(kCodeRows[0]));
  return kCodeRows;
}
}  // namespace KvDimVar

void* QyDbDimStyleTableRecordImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbDimStyleTableRecordImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

QYRX_DEFINE_MEMBERS(QyDbDimStyleTableRecord, QyDbSymbolTableRecord, &MakeRecord)

QyDbDimStyleTableRecord::QyDbDimStyleTableRecord() : m_dimImp(new QyDbDimStyleTableRecordImp()) {}

QyDbDimStyleTableRecord::~QyDbDimStyleTableRecord() { delete m_dimImp; }

#define KV_DIMSTYLE_DEFINE(KIND, NAME, GET, SET, VALUE, CODE)             \
  KvDimVar::KIND QyDbDimStyleTableRecord::GET() const {                   \
    assertReadEnabled();                                                  \
    return m_dimImp->GET;                                                 \
  }                                                                       \
  ErrorStatus QyDbDimStyleTableRecord::SET(const KvDimVar::KIND& value) { \
    modifyStep();                                                         \
    m_dimImp->GET = value;                                                \
    return Qycore::eOk;                                                   \
  }
KV_DIMSTYLE_VARIABLES(KV_DIMSTYLE_DEFINE)
#undef KV_DIMSTYLE_DEFINE

#define KV_DIMSTYLE_TEXT(GET, SET, FIELD)                  \
  const TCHAR* QyDbDimStyleTableRecord::GET() const {      \
    assertReadEnabled();                                   \
    return m_dimImp->FIELD.GetString();                    \
  }                                                        \
  ErrorStatus QyDbDimStyleTableRecord::SET(LPCTSTR text) { \
    modifyStep();                                          \
    m_dimImp->FIELD = text != nullptr ? text : _T("");     \
    return Qycore::eOk;                                    \
  }
KV_DIMSTYLE_TEXT(dimapost, setDimapost, dimapost)
KV_DIMSTYLE_TEXT(dimpost, setDimpost, dimpost)
KV_DIMSTYLE_TEXT(getDimblk, setDimblk, dimblkName)
KV_DIMSTYLE_TEXT(getDimblk1, setDimblk1, dimblk1Name)
KV_DIMSTYLE_TEXT(getDimblk2, setDimblk2, dimblk2Name)
KV_DIMSTYLE_TEXT(getDimldrblk, setDimldrblk, dimldrblkName)
#undef KV_DIMSTYLE_TEXT

#define KV_DIMSTYLE_PLAIN(TYPE, GET, SET)                \
  TYPE QyDbDimStyleTableRecord::GET() const {            \
    assertReadEnabled();                                 \
    return m_dimImp->GET;                                \
  }                                                      \
  ErrorStatus QyDbDimStyleTableRecord::SET(TYPE value) { \
    modifyStep();                                        \
    m_dimImp->GET = value;                               \
    return Qycore::eOk;                                  \
  }
KV_DIMSTYLE_PLAIN(KvDimVar::Char, dimdsep, setDimdsep)
KV_DIMSTYLE_PLAIN(int, dimfit, setDimfit)
KV_DIMSTYLE_PLAIN(int, dimunit, setDimunit)
#undef KV_DIMSTYLE_PLAIN

int QyDbDimStyleTableRecord::GetDimVarInt(int code) const {
  assertReadEnabled();
  if (code == kDimDsepCode) return static_cast<int>(m_dimImp->dimdsep);
  if (code == kDimFitCode) return m_dimImp->dimfit;
  if (code == kDimUnitCode) return m_dimImp->dimunit;
  const VarRef* ref = FindCode(code);
  if (ref == nullptr) return 0;
  void* field = ref->field(*m_dimImp);
  switch (ref->kind) {
    case Kind::Int:
      return *static_cast<int*>(field);
    case Kind::Weight:
      return *static_cast<int32_t*>(field);
    case Kind::Bool:
      return *static_cast<bool*>(field) ? 1 : 0;
    case Kind::Color:
      return static_cast<QyCmColor*>(field)->colorIndex();
    default:
      return 0;
  }
}

void QyDbDimStyleTableRecord::SetDimVarInt(int code, int value) {
  modifyStep();
  if (code == kDimDsepCode) {
    m_dimImp->dimdsep = static_cast<KvDimVar::Char>(value & 0xFFFF);
    return;
  }
  if (code == kDimFitCode) {
    m_dimImp->dimfit = value;
    return;
  }
  if (code == kDimUnitCode) {
    m_dimImp->dimunit = value;
    return;
  }
  const VarRef* ref = FindCode(code);
  if (ref == nullptr) return;
  void* field = ref->field(*m_dimImp);
  switch (ref->kind) {
    case Kind::Int:
      *static_cast<int*>(field) = value;
      break;
    case Kind::Weight:
      *static_cast<int32_t*>(field) = value;
      break;
    case Kind::Bool:
      *static_cast<bool*>(field) = value == 1;
      break;
    case Kind::Color:
      static_cast<QyCmColor*>(field)->setColorIndex(static_cast<uint16_t>(value));
      break;
    default:
      break;
  }
}

double QyDbDimStyleTableRecord::GetDimVarDouble(int code) const {
  assertReadEnabled();
  const VarRef* ref = FindCode(code);
  if (ref == nullptr || ref->kind != Kind::Double) return 0.0;
  return *static_cast<double*>(ref->field(*m_dimImp));
}

void QyDbDimStyleTableRecord::SetDimVarDouble(int code, double value) {
  modifyStep();
  const VarRef* ref = FindCode(code);
  if (ref != nullptr && ref->kind == Kind::Double)
    *static_cast<double*>(ref->field(*m_dimImp)) = value;
}

QyDbObjectId QyDbDimStyleTableRecord::GetDimVarObjectId(int code) const {
  assertReadEnabled();
  const VarRef* ref = FindCode(code);
  if (ref == nullptr || ref->kind != Kind::Id) return QyDbObjectId();
  return *static_cast<QyDbObjectId*>(ref->field(*m_dimImp));
}

void QyDbDimStyleTableRecord::SetDimVarObjectId(int code, const QyDbObjectId& id) {
  modifyStep();
  const VarRef* ref = FindCode(code);
  if (ref != nullptr && ref->kind == Kind::Id)
    *static_cast<QyDbObjectId*>(ref->field(*m_dimImp)) = id;
}

const TCHAR* QyDbDimStyleTableRecord::GetDimVarString(int code) const {
  assertReadEnabled();
  if (code == kDimPostCode) return m_dimImp->dimpost.GetString();
  if (code == kDimApostCode) return m_dimImp->dimapost.GetString();
  return _T("");
}

void QyDbDimStyleTableRecord::SetDimVarString(int code, LPCTSTR text) {
  modifyStep();
  CString* field = code == kDimPostCode    ? &m_dimImp->dimpost
                   : code == kDimApostCode ? &m_dimImp->dimapost
                                           : nullptr;
  if (field != nullptr) *field = text != nullptr ? text : _T("");
}

void QyDbDimStyleTableRecord::ReadSysVar(QyDbDatabase* database) {
  assertReadEnabled();
  if (database == nullptr) return;
  const KvDabebaseSystemVariable& vars = database->imp()->SysVar();
  for (const VarRef& ref : kVars) {
    if (ref.code == 342 || ref.code == 343 || ref.code == 344 || ref.code == 341) continue;
    const resbuf* rb = vars.GetSysVar(ref.name);
    const short type = rb != nullptr ? TypeOf(rb) : 0;
    void* field = ref.field(*m_dimImp);
    switch (ref.kind) {
      case Kind::Int:
        if (rb != nullptr && IsIntType(type)) *static_cast<int*>(field) = IntOf(rb);
        break;
      case Kind::Weight:
        *static_cast<int32_t*>(field) = rb != nullptr && IsIntType(type) ? IntOf(rb) : 0;
        break;
      case Kind::Bool:
        if (rb != nullptr && IsIntType(type)) *static_cast<bool*>(field) = IntOf(rb) != 0;
        break;
      case Kind::Double:
        if (rb != nullptr && type == KvRb::kReal) *static_cast<double*>(field) = rb->resval.rreal;
        break;
      case Kind::Id:
        if (rb != nullptr && rb->restype == KvRb::kHardPointerId) {
          static_cast<QyDbObjectId*>(field)->setFromOldId(rb->resval.mnLongPtr);
        }
        break;
      case Kind::Color:
        static_cast<QyCmColor*>(field)->setColorIndex(
            rb != nullptr && IsIntType(type) ? static_cast<uint16_t>(IntOf(rb)) : 0);
        break;
    }
  }
  const resbuf* sep = vars.GetSysVar(_T("DIMDSEP"));
  m_dimImp->dimdsep = static_cast<KvDimVar::Char>(
      sep != nullptr && IsIntType(TypeOf(sep)) ? (IntOf(sep) & 0xFFFF) : 44);
  m_dimImp->dimfit = 3;
  m_dimImp->dimunit = 2;
}

ErrorStatus QyDbDimStyleTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbObject::dwgOutFields(filer);
  const TCHAR* name = nullptr;
  getName(name);
  filer->writeString(name);
  const QyDbDimStyleTableRecordImp& d = *m_dimImp;
  DimStyleFields::Write(filer, d);
  const int version = static_cast<int>(filer->getEntityVersion());
  if (version > 2) FixedLengthFields::Write(filer, d);
  if (version > 3) LinetypeAndArrowFields::Write(filer, d);
  return Qycore::eOk;
}

ErrorStatus QyDbDimStyleTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbObject::dwgInFields(filer);
  CString name;
  Kv::ReadFilerText(filer, name, false);
  if (!name.IsEmpty()) Rename(name.GetString());
  QyDbDimStyleTableRecordImp& d = *m_dimImp;
  DimStyleFields::Read(filer, d);
  const int version = static_cast<int>(filer->getEntityVersion());
  if (version > 2) FixedLengthFields::Read(filer, d);
  if (version > 3) LinetypeAndArrowFields::Read(filer, d);
  return Qycore::eOk;
}

// --- The table ---

QYRX_DEFINE_MEMBERS(QyDbDimStyleTable, QyDbSymbolTable, &MakeTable)

ErrorStatus QyDbDimStyleTable::add(QyDbDimStyleTableRecord* record) {
  QyDbObjectId id;
  return add(id, record);
}

ErrorStatus QyDbDimStyleTable::add(QyDbObjectId& id, QyDbDimStyleTableRecord* record) {
  QyDbDatabase* db = database();
  if (record != nullptr && db != nullptr && record->dimStyleImp()->dimtxsty.isNull()) {
    record->setDimtxsty(db->textstyle());
  }
  return QyDbSymbolTable::add(id, record);
}

ErrorStatus QyDbDimStyleTable::getAt(LPCTSTR name, QyDbDimStyleTableRecord*& record,
                                     QyDb::OpenMode mode, bool openErased) {
  record = nullptr;
  QyDbObjectId id;
  const ErrorStatus status = FindId(name, id, openErased);
  if (status != Qycore::eOk) return status;
  return Kv::OpenObjectAs(id, mode, openErased, record);
}

ErrorStatus QyDbDimStyleTable::newIterator(QyDbDimStyleTableIterator*& iterator, bool atBeginning,
                                           bool skipErased) const {
  return NewTypedIterator(iterator, atBeginning, skipErased);
}

ErrorStatus QyDbDimStyleTableIterator::getRecord(QyDbDimStyleTableRecord*& record,
                                                 QyDb::OpenMode mode, bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}

namespace Kv {
void AddDefaultDimStyle(QyDbDatabaseImp* database) {
  QyDbObjectPointer<QyDbDimStyleTable> table(database->dimStyleTableId(), QyDb::kForWrite);
  if (table.openStatus() != Qycore::eOk) return;
  auto* record = new QyDbDimStyleTableRecord();
  record->ReadSysVar(database->database());
  record->setName(_T("Standard"));
  QyDbObjectId id;
  {
    CSetObjectFixHandle fixed(record, QyDbHandle(kStandardDimStyleHandle, 0), database);
    if (table->add(id, record) != Qycore::eOk) {
      delete record;
      return;
    }
  }
  record->close();
  database->database()->setDimstyle(id);
}
}  // namespace Kv
