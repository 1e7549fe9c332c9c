#include "cadapi/global/KvCoordinateSystem.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvGlobalGeometry.h"

namespace Kv {

namespace {

// The database itself, else the active document's; null when there is neither.
QyDbDatabase* Resolve(QyDbDatabase* database) {
  return database != nullptr ? database : qydbCurDwg();
}

// A point or vector into the user system (or out of it) of the database; unchanged when there
// is no database.
template <class T>
T Converted(T value, QyDbDatabase* database, bool toUcs) {
  database = Resolve(database);
  if (database == nullptr) return value;
  QyGeMatrix3d matrix;
  if (toUcs)
    getWcsToUcsMatrix(matrix, database);
  else
    getUcsToWcsMatrix(matrix, database);
  return value.transformBy(matrix);
}

}  // namespace

void getUcsToWcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database) {
  if (!qydbUcsMatrix(matrix, database)) matrix = QyGeMatrix3d();
}

void getWcsToUcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database) {
  getUcsToWcsMatrix(matrix, database);
  matrix = matrix.inverse();
}

QyGePoint3d wcsToUcs(const QyGePoint3d& point, QyDbDatabase* database) {
  return Converted(point, database, true);
}

QyGeVector3d wcsToUcs(const QyGeVector3d& vector, QyDbDatabase* database) {
  return Converted(vector, database, true);
}

QyGePoint3d ucsToWcs(const QyGePoint3d& point, QyDbDatabase* database) {
  return Converted(point, database, false);
}

QyGeVector3d ucsToWcs(const QyGeVector3d& vector, QyDbDatabase* database) {
  return Converted(vector, database, false);
}

QyDbMText* AddMText(QyDbBlockTableRecord* record, LPCTSTR contents, QyGePoint3d location,
                    double width, double height, double rotation, QyGeVector3d direction,
                    int attachment, int flowDirection, double lineSpacingFactor,
                    QyDb::LineSpacingStyle lineSpacingStyle) {
  auto* text = new QyDbMText();
  text->setContents(contents != nullptr ? contents : _T(""));
  text->setLocation(location);
  text->setWidth(width);
  text->setTextHeight(height);
  text->setRotation(rotation);
  text->setDirection(direction);
  text->setAttachment(static_cast<QyDbMText::AttachmentPoint>(attachment));
  text->setFlowDirection(static_cast<QyDbMText::FlowDirection>(flowDirection));
  text->setLineSpacingFactor(lineSpacingFactor);
  text->setLineSpacingStyle(lineSpacingStyle);
  if (record != nullptr) {
    QyDbObjectId id;
    record->appendAcDbEntity(id, text);
  }
  return text;
}

}  // namespace Kv
