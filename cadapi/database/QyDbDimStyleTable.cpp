#include "cadapi/database/QyDbDimStyleTable.h"

#include "base/MemPoolAlloc.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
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
  filer->writeInt(d.dimadec);
  Kv::WriteFilerIntFlag(filer, d.dimalt);
  filer->writeInt(d.dimaltd);
  filer->writeDouble(d.dimaltf);
  filer->writeDouble(d.dimaltrnd);
  filer->writeInt(d.dimalttd);
  filer->writeInt(d.dimalttz);
  filer->writeInt(d.dimaltu);
  filer->writeInt(d.dimaltz);
  filer->writeString(d.dimapost.GetString());
  filer->writeDouble(d.dimasz);
  filer->writeInt(d.dimatfit);
  filer->writeInt(d.dimaunit);
  filer->writeInt(d.dimazin);
  filer->writeObjectId(d.dimblk);
  filer->writeObjectId(d.dimblk1);
  filer->writeObjectId(d.dimblk2);
  filer->writeDouble(d.dimcen);
  filer->writeColor(d.dimclrd);
  filer->writeColor(d.dimclre);
  filer->writeColor(d.dimclrt);

  filer->writeInt(d.dimdec);
  filer->writeDouble(d.dimdle);
  filer->writeDouble(d.dimdli);
  filer->writeInt(static_cast<int>(d.dimdsep));
  filer->writeDouble(d.dimexe);
  filer->writeDouble(d.dimexo);
  filer->writeInt(d.dimfrac);
  filer->writeDouble(d.dimgap);
  filer->writeInt(d.dimjust);
  filer->writeObjectId(d.dimldrblk);
  filer->writeDouble(d.dimlfac);
  Kv::WriteFilerIntFlag(filer, d.dimlim);
  filer->writeInt(d.dimlunit);
  filer->writeInt(d.dimlwd);
  filer->writeInt(d.dimlwe);
  filer->writeString(d.dimpost.GetString());
  filer->writeDouble(d.dimrnd);
  Kv::WriteFilerIntFlag(filer, d.dimsah);
  filer->writeDouble(d.dimscale);

  Kv::WriteFilerIntFlag(filer, d.dimsd1);
  Kv::WriteFilerIntFlag(filer, d.dimsd2);
  Kv::WriteFilerIntFlag(filer, d.dimse1);
  Kv::WriteFilerIntFlag(filer, d.dimse2);
  Kv::WriteFilerIntFlag(filer, d.dimsoxd);
  filer->writeInt(d.dimtad);
  filer->writeInt(d.dimtdec);
  filer->writeDouble(d.dimtfac);
  Kv::WriteFilerIntFlag(filer, d.dimtih);
  Kv::WriteFilerIntFlag(filer, d.dimtix);
  filer->writeDouble(d.dimtm);
  filer->writeInt(d.dimtmove);
  Kv::WriteFilerIntFlag(filer, d.dimtofl);
  Kv::WriteFilerIntFlag(filer, d.dimtoh);
  Kv::WriteFilerIntFlag(filer, d.dimtol);
  filer->writeInt(d.dimtolj);
  filer->writeDouble(d.dimtp);
  filer->writeDouble(d.dimtsz);
  filer->writeDouble(d.dimtvp);
  filer->writeObjectId(d.dimtxsty);
  filer->writeDouble(d.dimtxt);
  filer->writeInt(d.dimtzin);
  Kv::WriteFilerIntFlag(filer, d.dimupt);
  filer->writeInt(d.dimzin);
  filer->writeInt(d.dimfit);
  filer->writeInt(d.dimunit);

  const int version = static_cast<int>(filer->getEntityVersion());
  if (version > 2) {
    filer->writeBool(d.dimfxlon);
    filer->writeDouble(d.dimfxl);
  }
  if (version > 3) {
    filer->writeObjectId(d.dimltype);
    filer->writeObjectId(d.dimltex1);
    filer->writeObjectId(d.dimltex2);
    filer->writeString(d.dimblkName.GetString());
    filer->writeString(d.dimblk1Name.GetString());
    filer->writeString(d.dimblk2Name.GetString());
    filer->writeString(d.dimldrblkName.GetString());
    filer->writeInt(d.dimarcsym);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbDimStyleTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbObject::dwgInFields(filer);
  CString name;
  Kv::ReadFilerText(filer, name, false);
  if (!name.IsEmpty()) Rename(name.GetString());
  QyDbDimStyleTableRecordImp& d = *m_dimImp;
  Kv::ReadFilerInt(filer, d.dimadec);
  {
    int raw = 0;
    filer->readInt(&raw);
    d.dimalt = raw != 0;
  }
  Kv::ReadFilerInt(filer, d.dimaltd);
  filer->readDouble(&d.dimaltf);
  filer->readDouble(&d.dimaltrnd);
  Kv::ReadFilerInt(filer, d.dimalttd);
  Kv::ReadFilerInt(filer, d.dimalttz);
  Kv::ReadFilerInt(filer, d.dimaltu);
  Kv::ReadFilerInt(filer, d.dimaltz);
  Kv::ReadFilerText(filer, d.dimapost, true);
  filer->readDouble(&d.dimasz);
  Kv::ReadFilerInt(filer, d.dimatfit);
  Kv::ReadFilerInt(filer, d.dimaunit);
  Kv::ReadFilerInt(filer, d.dimazin);
  filer->readObjectId(&d.dimblk);
  filer->readObjectId(&d.dimblk1);
  filer->readObjectId(&d.dimblk2);
  filer->readDouble(&d.dimcen);
  filer->readColor(d.dimclrd);
  filer->readColor(d.dimclre);
  filer->readColor(d.dimclrt);

  Kv::ReadFilerInt(filer, d.dimdec);
  filer->readDouble(&d.dimdle);
  filer->readDouble(&d.dimdli);
  {
    int raw = 0;
    filer->readInt(&raw);
    d.dimdsep = static_cast<KvDimVar::Char>(raw & 0xFFFF);
  }
  filer->readDouble(&d.dimexe);
  filer->readDouble(&d.dimexo);
  Kv::ReadFilerInt(filer, d.dimfrac);
  filer->readDouble(&d.dimgap);
  Kv::ReadFilerInt(filer, d.dimjust);
  filer->readObjectId(&d.dimldrblk);
  filer->readDouble(&d.dimlfac);
  Kv::ReadFilerIntFlag(filer, d.dimlim);
  Kv::ReadFilerInt(filer, d.dimlunit);
  Kv::ReadFilerInt(filer, d.dimlwd);
  Kv::ReadFilerInt(filer, d.dimlwe);
  Kv::ReadFilerText(filer, d.dimpost, true);
  filer->readDouble(&d.dimrnd);
  Kv::ReadFilerIntFlag(filer, d.dimsah);
  filer->readDouble(&d.dimscale);

  Kv::ReadFilerIntFlag(filer, d.dimsd1);
  Kv::ReadFilerIntFlag(filer, d.dimsd2);
  Kv::ReadFilerIntFlag(filer, d.dimse1);
  Kv::ReadFilerIntFlag(filer, d.dimse2);
  Kv::ReadFilerIntFlag(filer, d.dimsoxd);
  Kv::ReadFilerInt(filer, d.dimtad);
  Kv::ReadFilerInt(filer, d.dimtdec);
  filer->readDouble(&d.dimtfac);
  Kv::ReadFilerIntFlag(filer, d.dimtih);
  Kv::ReadFilerIntFlag(filer, d.dimtix);
  filer->readDouble(&d.dimtm);
  Kv::ReadFilerInt(filer, d.dimtmove);
  Kv::ReadFilerIntFlag(filer, d.dimtofl);
  Kv::ReadFilerIntFlag(filer, d.dimtoh);
  Kv::ReadFilerIntFlag(filer, d.dimtol);
  Kv::ReadFilerInt(filer, d.dimtolj);
  filer->readDouble(&d.dimtp);
  filer->readDouble(&d.dimtsz);
  filer->readDouble(&d.dimtvp);
  filer->readObjectId(&d.dimtxsty);
  filer->readDouble(&d.dimtxt);
  Kv::ReadFilerInt(filer, d.dimtzin);
  Kv::ReadFilerIntFlag(filer, d.dimupt);
  Kv::ReadFilerInt(filer, d.dimzin);
  Kv::ReadFilerInt(filer, d.dimfit);
  Kv::ReadFilerInt(filer, d.dimunit);

  const int version = static_cast<int>(filer->getEntityVersion());
  if (version > 2) {
    filer->readBool(&d.dimfxlon);
    filer->readDouble(&d.dimfxl);
  }
  if (version > 3) {
    filer->readObjectId(&d.dimltype);
    filer->readObjectId(&d.dimltex1);
    filer->readObjectId(&d.dimltex2);
    Kv::ReadFilerText(filer, d.dimblkName, false);
    Kv::ReadFilerText(filer, d.dimblk1Name, false);
    Kv::ReadFilerText(filer, d.dimblk2Name, false);
    Kv::ReadFilerText(filer, d.dimldrblkName, false);
    Kv::ReadFilerInt(filer, d.dimarcsym);
  }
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
