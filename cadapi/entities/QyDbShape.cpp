/*
 * Keeps the placement values of one font shape, draws them through the world geometry and files
 * them. Drawing opens the text style record named by the entity's text style id, builds a drawing
 * style from its font files and passes it on with the shape number; the stored name takes no part
 * in that. Getters check for read access, and setters announce a graphics change before they
 * store. Reading and writing both run the entity part first and then the same seven fields, so the
 * two lists must change together.
 */
#include "cadapi/entities/QyDbShape.h"

#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewShape() { return new QyDbShape(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbShape, QyDbEntity, &NewShape)

bool QyDbShape::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // The font lives in the style: without a style record there is nothing to draw with.
  QyDbObjectPointer<QyDbTextStyleTableRecord> record(textStyle(), QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  // Both names are pointers handed out by the record, which stays open until the method returns. A
  // name the record cannot give is passed on as null and does not stop the drawing.
  const TCHAR* fileName = nullptr;
  const TCHAR* bigFontFileName = nullptr;
  if (record->fileName(fileName) != Qycore::eOk) fileName = nullptr;
  if (record->bigFontFileName(bigFontFileName) != Qycore::eOk) bigFontFileName = nullptr;
  // Size, width factor and oblique angle go into the style here and once more into the shape call
  // below; a change to one call needs the same change in the other.
  const QyGiTextStyle style(fileName, bigFontFileName, m_size, m_widthFactor, m_oblique, 1.0, false,
                            false, record->isVertical(), false, false, nullptr);
  worldDraw->geometry().shape(m_position, normal(), m_rotation, m_size, m_widthFactor, m_oblique,
                              m_shapeNumber, style, QyDb::kTextLeft, QyDb::kTextBottom);
  return true;
}

// The reads must follow the order and the types of dwgOutFields exactly, since nothing in the
// record marks where a field begins.
ErrorStatus QyDbShape::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  filer->readPoint3d(&m_position);
  filer->readDouble(&m_size);
  // Null to start with, so that a filer which delivers no text can be told from one that does.
  const TCHAR* name = nullptr;
  filer->readString(name);
  if (name != nullptr) m_name = name;
  filer->readDouble(&m_rotation);
  filer->readDouble(&m_widthFactor);
  filer->readDouble(&m_oblique);
  filer->readInt16(&m_shapeNumber);
  return Qycore::eOk;
}

ErrorStatus QyDbShape::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writePoint3d(m_position);
  filer->writeDouble(m_size);
  filer->writeString(m_name.GetString());
  filer->writeDouble(m_rotation);
  filer->writeDouble(m_widthFactor);
  filer->writeDouble(m_oblique);
  filer->writeInt16(m_shapeNumber);
  return Qycore::eOk;
}

QyGePoint3d QyDbShape::position() const {
  assertReadEnabled();
  return m_position;
}

void QyDbShape::setPosition(const QyGePoint3d& position) {
  AssertWrite(ChangeKind::kGraphics);
  m_position = position;
}

double QyDbShape::size() const {
  assertReadEnabled();
  return m_size;
}

void QyDbShape::setSize(double size) {
  AssertWrite(ChangeKind::kGraphics);
  m_size = size;
}

CString QyDbShape::name() const {
  assertReadEnabled();
  return m_name;
}

// Changing the name does not change which shape is drawn; that takes setShapeNumber.
void QyDbShape::setName(const CString& name) {
  AssertWrite(ChangeKind::kGraphics);
  m_name = name;
}

const TCHAR* QyDbShape::name2() const {
  assertReadEnabled();
  return m_name.GetString();
}

void QyDbShape::setName2(const TCHAR* name) {
  AssertWrite(ChangeKind::kGraphics);
  // Null is accepted and replaced before the assignment, so the string never receives a null
  // pointer.
  m_name = name != nullptr ? name : _T("");
}

double QyDbShape::rotation() const {
  assertReadEnabled();
  return m_rotation;
}

void QyDbShape::setRotation(double rotation) {
  AssertWrite(ChangeKind::kGraphics);
  m_rotation = rotation;
}

double QyDbShape::widthFactor() const {
  assertReadEnabled();
  return m_widthFactor;
}

void QyDbShape::setWidthFactor(double factor) {
  AssertWrite(ChangeKind::kGraphics);
  m_widthFactor = factor;
}

double QyDbShape::oblique() const {
  assertReadEnabled();
  return m_oblique;
}

void QyDbShape::setOblique(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_oblique = angle;
}

int16_t QyDbShape::shapeNumber() const {
  assertReadEnabled();
  return m_shapeNumber;
}

void QyDbShape::setShapeNumber(int16_t number) {
  AssertWrite(ChangeKind::kGraphics);
  m_shapeNumber = number;
}

// The id is not among the fields dwgOutFields writes itself, because it belongs to the entity and
// not to this class. worldDraw takes its font from the same id.
QyDbObjectId QyDbShape::styleId() const { return textStyle(); }

void QyDbShape::setStyleId(const QyDbObjectId& id) { setTextStyle(id); }
