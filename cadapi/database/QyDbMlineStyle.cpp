#include "cadapi/database/QyDbMlineStyle.h"

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* MakeStyle() { return new QyDbMlineStyle(); }

// A text read replaces the field only when there was one.

namespace F = KvFields;
using M = QyDbMlineStyleImp;
// The style's fields in filing order; its elements follow, counted.
using StyleFields =
    F::Table<F::Field<F::Text, &M::m_description>, F::Field<F::Text, &M::m_name>,
             F::Field<F::Flag, &M::m_showMiters>, F::Field<F::Flag, &M::m_startSquareCap>,
             F::Field<F::Flag, &M::m_startRoundCap>, F::Field<F::Flag, &M::m_startInnerArcs>,
             F::Field<F::Flag, &M::m_endSquareCap>, F::Field<F::Flag, &M::m_endRoundCap>,
             F::Field<F::Flag, &M::m_endInnerArcs>, F::Field<F::Color, &M::m_fillColor>,
             F::Field<F::Flag, &M::m_filled>, F::Field<F::Real, &M::m_startAngle>,
             F::Field<F::Real, &M::m_endAngle>>;
}  // namespace

void* QyDbMlineStyleImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbMlineStyleImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

ErrorStatus QyDbMlineStyleImp::dwgOutFields(QyDbDwgFiler* filer) const {
  StyleFields::Write(filer, *this);
  filer->writeInt(static_cast<int>(m_elements.size()));
  for (const Element& element : m_elements) {
    filer->writeDouble(element.offset);
    filer->writeColor(element.color);
    filer->writeHardPointerId(QyDbHardPointerId(element.linetype));
  }
  return Qycore::eOk;
}

ErrorStatus QyDbMlineStyleImp::dwgInFields(QyDbDwgFiler* filer) {
  StyleFields::Read(filer, *this);
  int count = 0;
  filer->readInt(&count);
  m_elements.clear();
  if (!Kv::FiledCountFits(filer, count)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    Element element{0.0, QyCmColor(), QyDbObjectId()};
    if (filer->readDouble(&element.offset) != Qycore::eOk) break;
    filer->readColor(element.color);
    QyDbHardPointerId linetype;
    filer->readHardPointerId(&linetype);
    // An element cut short by the end of the data is not kept.
    if (filer->filerStatus() != Qycore::eOk) break;
    element.linetype = linetype;
    m_elements.push_back(element);
  }
  return filer->filerStatus();
}

QYRX_DEFINE_MEMBERS(QyDbMlineStyle, QyDbObject, &MakeStyle)

QyDbMlineStyle::QyDbMlineStyle() : m_styleImp(new QyDbMlineStyleImp()) {}
QyDbMlineStyle::~QyDbMlineStyle() { delete m_styleImp; }

const TCHAR* QyDbMlineStyle::name() const {
  assertReadEnabled();
  return m_styleImp->m_name.GetString();
}
ErrorStatus QyDbMlineStyle::setName(const TCHAR* name) {
  modifyStep();
  m_styleImp->m_name = name != nullptr ? name : _T("");
  return Qycore::eOk;
}
const TCHAR* QyDbMlineStyle::description() const {
  assertReadEnabled();
  return m_styleImp->m_description.GetString();
}
ErrorStatus QyDbMlineStyle::setDescription(const TCHAR* text) {
  modifyStep();
  m_styleImp->m_description = text != nullptr ? text : _T("");
  return Qycore::eOk;
}

#define KV_MLSTYLE_FLAG(GET, SET, FIELD) \
  bool QyDbMlineStyle::GET() const {     \
    assertReadEnabled();                 \
    return m_styleImp->FIELD;            \
  }                                      \
  void QyDbMlineStyle::SET(bool on) {    \
    modifyStep();                        \
    m_styleImp->FIELD = on;              \
  }
KV_MLSTYLE_FLAGS(KV_MLSTYLE_FLAG)
#undef KV_MLSTYLE_FLAG

const QyCmColor& QyDbMlineStyle::fillColor() const {
  assertReadEnabled();
  return m_styleImp->m_fillColor;
}
ErrorStatus QyDbMlineStyle::setFillColor(const QyCmColor& color) {
  modifyStep();
  m_styleImp->m_fillColor = color;
  return Qycore::eOk;
}
double QyDbMlineStyle::startAngle() const {
  assertReadEnabled();
  return m_styleImp->m_startAngle;
}
ErrorStatus QyDbMlineStyle::setStartAngle(double angle) {
  modifyStep();
  m_styleImp->m_startAngle = angle;
  return Qycore::eOk;
}
double QyDbMlineStyle::endAngle() const {
  assertReadEnabled();
  return m_styleImp->m_endAngle;
}
ErrorStatus QyDbMlineStyle::setEndAngle(double angle) {
  modifyStep();
  m_styleImp->m_endAngle = angle;
  return Qycore::eOk;
}

bool QyDbMlineStyle::InRange(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_styleImp->m_elements.size();
}

ErrorStatus QyDbMlineStyle::addElement(int& index, double offset, const QyCmColor& color,
                                       const QyDbObjectId& linetype, bool) {
  modifyStep();
  m_styleImp->m_elements.push_back({offset, color, linetype});
  index = static_cast<int>(m_styleImp->m_elements.size()) - 1;
  return Qycore::eOk;
}

ErrorStatus QyDbMlineStyle::removeElementAt(int index) {
  modifyStep();
  if (!InRange(index)) return Qycore::eInvalidInput;
  m_styleImp->m_elements.erase(m_styleImp->m_elements.begin() + index);
  return Qycore::eOk;
}

ErrorStatus QyDbMlineStyle::setElement(int index, double offset, const QyCmColor& color,
                                       const QyDbObjectId& linetype) {
  modifyStep();
  if (!InRange(index)) return Qycore::eInvalidInput;
  m_styleImp->m_elements[static_cast<size_t>(index)] = {offset, color, linetype};
  return Qycore::eOk;
}

ErrorStatus QyDbMlineStyle::getElementAt(int index, double& offset, QyCmColor& color,
                                         QyDbObjectId& linetype) const {
  assertReadEnabled();
  if (!InRange(index)) return Qycore::eInvalidInput;
  const QyDbMlineStyleImp::Element& element = m_styleImp->m_elements[static_cast<size_t>(index)];
  offset = element.offset;
  color = element.color;
  linetype = element.linetype;
  return Qycore::eOk;
}

int QyDbMlineStyle::numElements() const {
  assertReadEnabled();
  return static_cast<int>(m_styleImp->m_elements.size());
}

ErrorStatus QyDbMlineStyle::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  return m_styleImp->dwgOutFields(filer);
}

ErrorStatus QyDbMlineStyle::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  return m_styleImp->dwgInFields(filer);
}
