#include "cadapi/database/QyDbLinetypeTable.h"

#include "base/core/KvNumeric.h"
#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewLinetypeTable() { return new QyDbLinetypeTable(); }
QyRxObject* NewLinetypeTableRecord() { return new QyDbLinetypeTableRecord(); }

constexpr double kShortestDash = 1e-10;
constexpr ErrorStatus kBadIndex = static_cast<ErrorStatus>(24);

namespace F = KvFields;
using T = QyDbLinetypeTableRecordImp;
using E = KvLinetypeElement;
// Per element after its kind and length, for a text or shape element, after the text or shape
// number.
using ShapeFields = F::Table<F::Field<F::HardPointerId, &E::style>, F::Field<F::Real, &E::scale>,
                             F::Field<F::Int, &E::notUcsOriented>, F::Field<F::Real, &E::rotation>,
                             F::Field<F::Real, &E::offsetX>, F::Field<F::Real, &E::offsetY>>;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbLinetypeTable, QyDbSymbolTable, &NewLinetypeTable)
QYRX_DEFINE_MEMBERS(QyDbLinetypeTableRecord, QyDbSymbolTableRecord, &NewLinetypeTableRecord)

// --- Table ---

ErrorStatus QyDbLinetypeTable::getAt(LPCTSTR name, QyDbLinetypeTableRecord*& record,
                                     QyDb::OpenMode mode, bool openErased) {
  return GetTypedAt(name, record, mode, openErased);
}

ErrorStatus QyDbLinetypeTable::newIterator(QyDbLinetypeTableIterator*& iterator, bool atBeginning,
                                           bool skipErased) const {
  return NewTypedIterator(iterator, atBeginning, skipErased);
}

ErrorStatus QyDbLinetypeTableIterator::getRecord(QyDbLinetypeTableRecord*& record,
                                                 QyDb::OpenMode mode, bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}

// --- Record implementation ---

void* QyDbLinetypeTableRecordImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbLinetypeTableRecordImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

bool QyDbLinetypeTableRecordImp::GetPattern(KvLinetypePattern& pattern) {
  if (m_kind != kPatterned) return false;
  if (m_patternChanged != 0) {
    m_simple = 1;
    for (const KvLinetypeElement& element : m_elements)
      if (element.kind == KvLinetypeElement::kText || element.kind == KvLinetypeElement::kShape)
        m_simple = 0;
    m_patternChanged = 0;
  }
  pattern.simple = m_simple != 0;
  pattern.comments = m_comments;
  pattern.elements = &m_elements;
  return true;
}

// --- Record ---

QyDbLinetypeTableRecord::QyDbLinetypeTableRecord()
    : m_linetypeImp(new QyDbLinetypeTableRecordImp()) {}
QyDbLinetypeTableRecord::~QyDbLinetypeTableRecord() { delete m_linetypeImp; }

const KvLinetypeElement* QyDbLinetypeTableRecord::ElementAt(int index) const {
  if (index < 0 || index >= static_cast<int>(m_linetypeImp->m_elements.size())) return nullptr;
  return &m_linetypeImp->m_elements[static_cast<size_t>(index)];
}
KvLinetypeElement* QyDbLinetypeTableRecord::ElementAt(int index) {
  if (index < 0 || index >= static_cast<int>(m_linetypeImp->m_elements.size())) return nullptr;
  return &m_linetypeImp->m_elements[static_cast<size_t>(index)];
}

ErrorStatus QyDbLinetypeTableRecord::comments(TCHAR*& text) const {
  assertReadEnabled();
  Kv::qyutNewString(m_linetypeImp->m_comments.GetString(), &text);
  return Qycore::eOk;
}
ErrorStatus QyDbLinetypeTableRecord::comments(const TCHAR*& text) const {
  assertReadEnabled();
  text = m_linetypeImp->m_comments.GetString();
  return Qycore::eOk;
}
ErrorStatus QyDbLinetypeTableRecord::commentsEx(CString& text) const {
  assertReadEnabled();
  text = m_linetypeImp->m_comments;
  return Qycore::eOk;
}
ErrorStatus QyDbLinetypeTableRecord::setComments(LPCTSTR text) {
  if (text == nullptr || *text == 0) return Qycore::eInvalidInput;
  modifyStep();
  m_linetypeImp->m_comments = text;
  return Qycore::eOk;
}

double QyDbLinetypeTableRecord::patternLength() const {
  assertReadEnabled();
  return m_linetypeImp->m_patternLength;
}
ErrorStatus QyDbLinetypeTableRecord::setPatternLength(double length) {
  modifyStep();
  m_linetypeImp->m_patternLength = length;
  return Qycore::eOk;
}
bool QyDbLinetypeTableRecord::isScaledToFit() const {
  assertReadEnabled();
  return m_linetypeImp->m_scaledToFit != 0;
}
ErrorStatus QyDbLinetypeTableRecord::setIsScaledToFit(bool on) {
  modifyStep();
  m_linetypeImp->m_scaledToFit = on ? 1 : 0;
  return Qycore::eOk;
}

int QyDbLinetypeTableRecord::numDashes() const {
  assertReadEnabled();
  return static_cast<int>(m_linetypeImp->m_elements.size());
}

ErrorStatus QyDbLinetypeTableRecord::setNumDashes(int count) {
  if (count == numDashes()) return Qycore::eOk;
  modifyStep();
  QyDbLinetypeTableRecordImp& imp = *m_linetypeImp;
  imp.m_elements.clear();
  if (count <= 0) {
    imp.m_patternLength = 1.0;
    imp.m_kind = QyDbLinetypeTableRecordImp::kContinuous;
    return Qycore::eOk;
  }
  imp.m_kind = QyDbLinetypeTableRecordImp::kPatterned;
  imp.m_comments = CString(CStringW(L"定制线型"));
  imp.m_elements.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < imp.m_elements.size(); ++i)
    imp.m_elements[i].length = i % 2 == 0 ? 1.0 : -1.0;
  return Qycore::eOk;
}

double QyDbLinetypeTableRecord::dashLengthAt(int index) const {
  assertReadEnabled();
  const KvLinetypeElement* element = ElementAt(index);
  return element != nullptr ? element->length : 0.0;
}

ErrorStatus QyDbLinetypeTableRecord::setDashLengthAt(int index, double length) {
  KvLinetypeElement* element = ElementAt(index);
  // A caller must learn that nothing was stored.
  if (element == nullptr) return kBadIndex;
  modifyStep();
  element->length = KvT::IsZero(length, KvBase::kDblEpsilon) ? kShortestDash : length;
  element->kind = KvLinetypeElement::kPlain;
  m_linetypeImp->m_patternChanged = 1;
  return Qycore::eOk;
}

QyDbObjectId QyDbLinetypeTableRecord::shapeStyleAt(int index) const {
  assertReadEnabled();
  const KvLinetypeElement* element = ElementAt(index);
  if (element == nullptr || element->kind == KvLinetypeElement::kPlain) return QyDbObjectId();
  return element->style;
}
ErrorStatus QyDbLinetypeTableRecord::setShapeStyleAt(int index, QyDbObjectId id) {
  modifyStep();
  if (KvLinetypeElement* element = ElementAt(index)) element->style = id;
  return Qycore::eOk;
}

int QyDbLinetypeTableRecord::shapeNumberAt(int index) const {
  assertReadEnabled();
  const KvLinetypeElement* element = ElementAt(index);
  return element != nullptr && element->kind == KvLinetypeElement::kShape ? element->shapeNumber
                                                                          : 0;
}
ErrorStatus QyDbLinetypeTableRecord::setShapeNumberAt(int index, int number) {
  modifyStep();
  KvLinetypeElement* element = ElementAt(index);
  if (element == nullptr || number <= 0) return Qycore::eOk;
  element->kind = KvLinetypeElement::kShape;
  element->shapeNumber = number;
  m_linetypeImp->m_patternChanged = 1;
  return Qycore::eOk;
}

QyGeVector2d QyDbLinetypeTableRecord::shapeOffsetAt(int index) const {
  assertReadEnabled();
  const KvLinetypeElement* element = ElementAt(index);
  return element != nullptr ? QyGeVector2d(element->offsetX, element->offsetY)
                            : QyGeVector2d::kIdentity;
}
ErrorStatus QyDbLinetypeTableRecord::setShapeOffsetAt(int index, const QyGeVector2d& offset) {
  modifyStep();
  if (KvLinetypeElement* element = ElementAt(index)) {
    element->offsetX = offset.x;
    element->offsetY = offset.y;
  }
  return Qycore::eOk;
}

double QyDbLinetypeTableRecord::shapeScaleAt(int index) const {
  assertReadEnabled();
  const KvLinetypeElement* element = ElementAt(index);
  return element != nullptr ? element->scale : 1.0;
}
ErrorStatus QyDbLinetypeTableRecord::setShapeScaleAt(int index, double scale) {
  modifyStep();
  if (KvLinetypeElement* element = ElementAt(index)) element->scale = scale;
  return Qycore::eOk;
}

bool QyDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const {
  assertReadEnabled();
  const KvLinetypeElement* element = ElementAt(index);
  return element != nullptr && element->notUcsOriented == 0;
}
ErrorStatus QyDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool on) {
  modifyStep();
  if (KvLinetypeElement* element = ElementAt(index)) element->notUcsOriented = on ? 0 : 1;
  return Qycore::eOk;
}

double QyDbLinetypeTableRecord::shapeRotationAt(int index) const {
  assertReadEnabled();
  const KvLinetypeElement* element = ElementAt(index);
  return element != nullptr ? element->rotation : 0.0;
}
ErrorStatus QyDbLinetypeTableRecord::setShapeRotationAt(int index, double rotation) {
  modifyStep();
  if (KvLinetypeElement* element = ElementAt(index)) element->rotation = rotation;
  return Qycore::eOk;
}

ErrorStatus QyDbLinetypeTableRecord::textAt(int index, const TCHAR*& text) const {
  assertReadEnabled();
  text = nullptr;
  const KvLinetypeElement* element = ElementAt(index);
  if (element == nullptr || element->kind != KvLinetypeElement::kText)
    return Qycore::eNotApplicable;
  text = element->text.GetString();
  return Qycore::eOk;
}
ErrorStatus QyDbLinetypeTableRecord::setTextAt(int index, LPCTSTR text) {
  KvLinetypeElement* element = ElementAt(index);
  if (element == nullptr || text == nullptr || *text == 0) return Qycore::eNotApplicable;
  modifyStep();
  element->kind = KvLinetypeElement::kText;
  element->text = text;
  m_linetypeImp->m_patternChanged = 1;
  return Qycore::eOk;
}

// The linetype's fields in filing order, after the name.
struct QyDbLinetypeTableRecordImp::FiledFields
    : F::Table<F::Field<F::Int, &T::m_kind>, F::Field<F::Real, &T::m_patternLength>,
               F::Field<F::TextOrEmpty, &T::m_comments>, F::Field<F::ByteIntFlag, &T::m_simple>> {};
ErrorStatus QyDbLinetypeTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbSymbolTableRecord::dwgOutFields(filer);
  const QyDbLinetypeTableRecordImp& imp = *m_linetypeImp;
  QyDbLinetypeTableRecordImp::FiledFields::Write(filer, imp);
  for (const KvLinetypeElement& element : imp.m_elements) {
    filer->writeInt(element.kind);
    if (element.kind < KvLinetypeElement::kPlain || element.kind > KvLinetypeElement::kShape)
      continue;
    filer->writeDouble(element.length);
    if (element.kind == KvLinetypeElement::kPlain) continue;
    if (element.kind == KvLinetypeElement::kText)
      filer->writeString(element.text.GetString());
    else
      filer->writeInt(element.shapeNumber);
    ShapeFields::Write(filer, element);
  }
  filer->writeInt(0);
  return Qycore::eOk;
}

ErrorStatus QyDbLinetypeTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbSymbolTableRecord::dwgInFields(filer);
  QyDbLinetypeTableRecordImp& imp = *m_linetypeImp;
  imp.m_elements.clear();
  imp.m_patternChanged = 1;
  QyDbLinetypeTableRecordImp::FiledFields::Read(filer, imp);
  for (;;) {
    int kind = 0;
    if (filer->readInt(&kind) != Qycore::eOk || kind == 0) break;
    KvLinetypeElement element;
    element.kind = kind;
    if (kind >= KvLinetypeElement::kPlain && kind <= KvLinetypeElement::kShape) {
      filer->readDouble(&element.length);
      if (kind != KvLinetypeElement::kPlain) {
        if (kind == KvLinetypeElement::kText)
          Kv::ReadFilerText(filer, element.text, true);
        else
          Kv::ReadFilerInt(filer, element.shapeNumber);
        ShapeFields::Read(filer, element);
      }
    }
    imp.m_elements.push_back(element);
  }
  return Qycore::eOk;
}
