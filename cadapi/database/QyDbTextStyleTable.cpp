/*
 * Stores text style records and finds them by name. A record keeps its fields in an implementation
 * object it owns: getters check read access first, and setters test any argument they restrict,
 * call modifyStep and then write the field. Through the setters a font file name is stored once
 * the font manager has loaded the file, while a TrueType face is taken unchecked. One field table
 * drives filing in both directions, after the base class has filed its part.
 */
#include "cadapi/database/QyDbTextStyleTable.h"

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewTextStyleTable() { return new QyDbTextStyleTable(); }
QyRxObject* NewTextStyleTableRecord() { return new QyDbTextStyleTableRecord(); }

// Null and zero-length names count alike, so the font setters need one test for both.
bool IsEmpty(LPCTSTR text) { return text == nullptr || *text == 0; }

// The font of a file as the kernel's manager loads it; 0 when it cannot be loaded, also
// while the kernel has no font manager (not started, or shut down).
int64_t LoadFont(LPCTSTR name, bool bigFont) {
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  if (manager == nullptr) return kInvalidShxId;
  // LoadShxFile takes narrow text; the named copy keeps the buffer alive during the call.
  const CStringA narrow(name);
  return manager->LoadShxFile(narrow.GetString(), bigFont, false, nullptr);
}

namespace F = KvFields;
using S = QyDbTextStyleTableRecordImp;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbTextStyleTable, QyDbSymbolTable, &NewTextStyleTable)
QYRX_DEFINE_MEMBERS(QyDbTextStyleTableRecord, QyDbSymbolTableRecord, &NewTextStyleTableRecord)

// --- Table ---

ErrorStatus QyDbTextStyleTable::getAt(LPCTSTR name, QyDbTextStyleTableRecord*& record,
                                      QyDb::OpenMode mode, bool openErased) {
  // The type of the record pointer selects the class that the shared lookup works with.
  return GetTypedAt(name, record, mode, openErased);
}

ErrorStatus QyDbTextStyleTable::newIterator(QyDbTextStyleTableIterator*& iterator, bool atBeginning,
                                            bool skipErased) const {
  return NewTypedIterator(iterator, atBeginning, skipErased);
}

ErrorStatus QyDbTextStyleTableIterator::getRecord(QyDbTextStyleTableRecord*& record,
                                                  QyDb::OpenMode mode, bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}

// --- Record ---

void* QyDbTextStyleTableRecordImp::operator new(size_t size) {
  return MemPoolAlloc::allocate(size);
}
void QyDbTextStyleTableRecordImp::operator delete(void* p, size_t size) {
  // The pool wants the block's size back on release. As the destructor is virtual, the size passed
  // in is that of the real object, also for a derived class.
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

// The record owns the field object for its whole life, so the accessors use it without a null
// test.
QyDbTextStyleTableRecord::QyDbTextStyleTableRecord()
    : m_styleImp(new QyDbTextStyleTableRecordImp()) {}
QyDbTextStyleTableRecord::~QyDbTextStyleTableRecord() { delete m_styleImp; }

bool QyDbTextStyleTableRecord::isShapeFile() const {
  assertReadEnabled();
  return m_styleImp->m_isShapeFile != 0;
}
ErrorStatus QyDbTextStyleTableRecord::setIsShapeFile(bool on) {
  // The setters call modifyStep ahead of the change; called afterwards, it would already find the
  // new value in the record.
  modifyStep();
  m_styleImp->m_isShapeFile = on ? 1 : 0;
  return Qycore::eOk;
}
bool QyDbTextStyleTableRecord::isVertical() const {
  assertReadEnabled();
  return m_styleImp->m_isVertical != 0;
}
ErrorStatus QyDbTextStyleTableRecord::setIsVertical(bool on) {
  modifyStep();
  m_styleImp->m_isVertical = on ? 1 : 0;
  return Qycore::eOk;
}
double QyDbTextStyleTableRecord::textSize() const {
  assertReadEnabled();
  return m_styleImp->m_textSize;
}
ErrorStatus QyDbTextStyleTableRecord::setTextSize(double size) {
  // Tested before modifyStep, so a refused size does not start a modification. Zero is accepted.
  if (size < 0) return Qycore::eInvalidInput;
  modifyStep();
  m_styleImp->m_textSize = size;
  return Qycore::eOk;
}
double QyDbTextStyleTableRecord::xScale() const {
  assertReadEnabled();
  return m_styleImp->m_xScale;
}
ErrorStatus QyDbTextStyleTableRecord::setXScale(double scale) {
  modifyStep();
  m_styleImp->m_xScale = scale;
  return Qycore::eOk;
}
double QyDbTextStyleTableRecord::obliquingAngle() const {
  assertReadEnabled();
  return m_styleImp->m_obliquingAngle;
}
ErrorStatus QyDbTextStyleTableRecord::setObliquingAngle(double angle) {
  modifyStep();
  m_styleImp->m_obliquingAngle = angle;
  return Qycore::eOk;
}
unsigned char QyDbTextStyleTableRecord::flagBits() const {
  assertReadEnabled();
  return m_styleImp->m_flagBits;
}
ErrorStatus QyDbTextStyleTableRecord::setFlagBits(unsigned char bits) {
  modifyStep();
  // Stored as given, without a mask: 6 means backwards and upside down together (2 + 4).
  m_styleImp->m_flagBits = bits;
  return Qycore::eOk;
}
double QyDbTextStyleTableRecord::priorSize() const {
  assertReadEnabled();
  return m_styleImp->m_priorSize;
}
ErrorStatus QyDbTextStyleTableRecord::setPriorSize(double size) {
  if (size < 0) return Qycore::eInvalidInput;
  modifyStep();
  m_styleImp->m_priorSize = size;
  return Qycore::eOk;
}

ErrorStatus QyDbTextStyleTableRecord::fileName(TCHAR*& name) const {
  assertReadEnabled();
  Kv::qyutNewString(m_styleImp->m_fileName.GetString(), &name);
  return Qycore::eOk;
}
ErrorStatus QyDbTextStyleTableRecord::fileName(const TCHAR*& name) const {
  assertReadEnabled();
  // Points into m_fileName, so it holds until that name changes or the record is destroyed. The
  // overload above gives a copy instead.
  name = m_styleImp->m_fileName.GetString();
  return Qycore::eOk;
}
ErrorStatus QyDbTextStyleTableRecord::bigFontFileName(TCHAR*& name) const {
  assertReadEnabled();
  Kv::qyutNewString(m_styleImp->m_bigFontFileName.GetString(), &name);
  return Qycore::eOk;
}
ErrorStatus QyDbTextStyleTableRecord::bigFontFileName(const TCHAR*& name) const {
  assertReadEnabled();
  name = m_styleImp->m_bigFontFileName.GetString();
  return Qycore::eOk;
}

ErrorStatus QyDbTextStyleTableRecord::setFileName(LPCTSTR name) {
  // A null name is an empty one: there is no text to measure or load.
  if (IsEmpty(name)) return Qycore::eInvalidInput;
  // Loading comes before modifyStep, so a file that fails leaves the record neither changed nor
  // marked as modified. The test covers loading alone; the file's format is looked at for big
  // fonts.
  if (LoadFont(name, false) == kInvalidShxId) return Qycore::eNotApplicable;
  modifyStep();
  m_styleImp->m_fileName = name;
  return Qycore::eOk;
}

ErrorStatus QyDbTextStyleTableRecord::setBigFontFileName(LPCTSTR name) {
  // Unlike in setFileName an empty name is valid here, because a style can do without a big font.
  // Nothing is loaded in this case.
  if (IsEmpty(name)) {
    modifyStep();
    m_styleImp->m_bigFontFileName.Empty();
    return Qycore::eOk;
  }
  const int64_t id = LoadFont(name, true);
  // Starts as a format that is refused below, so a lookup that leaves it unset cannot pass for a
  // big font.
  KvShxFile::ShxFileFormat format = KvShxFile::kShapeFormat;
  // The id is tested first, so the format is asked for only once a font has been loaded. A plain
  // shape file loads but is still refused, and the old name stays.
  if (id == kInvalidShxId || !KvShxFilesManage::GetShxFileFormat(id, format) ||
      format != KvShxFile::kBigfontFormat)
    return Qycore::eNotApplicable;
  modifyStep();
  m_styleImp->m_bigFontFileName = name;
  return Qycore::eOk;
}

ErrorStatus QyDbTextStyleTableRecord::setFont(LPCTSTR typeface, bool bold, bool italic, int charset,
                                              int pitchAndFamily) {
  modifyStep();
  // A null typeface clears the face. The font file names are left alone, so a style can hold a
  // face and shape fonts at the same time.
  m_styleImp->m_faceName = typeface != nullptr ? typeface : _T("");
  m_styleImp->m_bold = bold ? 1 : 0;
  m_styleImp->m_italic = italic ? 1 : 0;
  m_styleImp->m_charset = charset;
  m_styleImp->m_pitchAndFamily = pitchAndFamily;
  return Qycore::eOk;
}

ErrorStatus QyDbTextStyleTableRecord::font(TCHAR*& typeface, bool& bold, bool& italic, int& charset,
                                           int& pitchAndFamily) const {
  assertReadEnabled();
  Kv::qyutNewString(m_styleImp->m_faceName.GetString(), &typeface);
  bold = m_styleImp->m_bold != 0;
  italic = m_styleImp->m_italic != 0;
  charset = m_styleImp->m_charset;
  pitchAndFamily = m_styleImp->m_pitchAndFamily;
  return Qycore::eOk;
}

// The style's fields in filing order, after the name.
struct QyDbTextStyleTableRecordImp::FiledFields
    : F::Table<
          F::Field<F::ByteIntFlag, &S::m_isShapeFile>, F::Field<F::ByteIntFlag, &S::m_isVertical>,
          F::Field<F::Real, &S::m_textSize>, F::Field<F::Real, &S::m_xScale>,
          F::Field<F::Real, &S::m_obliquingAngle>, F::Field<F::ByteAsInt, &S::m_flagBits>,
          F::Field<F::Real, &S::m_priorSize>, F::Field<F::TextOrEmpty, &S::m_fileName>,
          F::Field<F::TextOrEmpty, &S::m_bigFontFileName>, F::Field<F::TextOrEmpty, &S::m_faceName>,
          F::Field<F::ByteIntFlag, &S::m_bold>, F::Field<F::ByteIntFlag, &S::m_italic>,
          F::Field<F::Int, &S::m_charset>, F::Field<F::Int, &S::m_pitchAndFamily>> {};

// The name is filed by the base, ahead of the table. Write and Read share that table, so moving a
// field changes both directions together, and data filed in the earlier order no longer matches.
ErrorStatus QyDbTextStyleTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbSymbolTableRecord::dwgOutFields(filer);
  QyDbTextStyleTableRecordImp::FiledFields::Write(filer, *m_styleImp);
  return Qycore::eOk;
}

ErrorStatus QyDbTextStyleTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbSymbolTableRecord::dwgInFields(filer);
  // Read fills the fields directly, past the setters, so a style whose font file cannot be loaded
  // still keeps the file's name.
  QyDbTextStyleTableRecordImp::FiledFields::Read(filer, *m_styleImp);
  return Qycore::eOk;
}
