#pragma once
// Points, vectors and matrices between the world and a database's user coordinate system, and
// a multi-line text made in one call. A database without a user system converts by the
// identity.
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/text/QyDbMText.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class QyDbBlockTableRecord;
class QyDbDatabase;

namespace Kv {
// The user-to-world matrix of the database (null: the active document's); the identity when
// there is none.
void getUcsToWcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database);
// Its inverse.
void getWcsToUcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database);
// Conversions through the database's user system (null: the active document's). Without a
// database the input comes back unchanged; a vector never moves with the system's origin.
QyGePoint3d wcsToUcs(const QyGePoint3d& point, QyDbDatabase* database);
QyGeVector3d wcsToUcs(const QyGeVector3d& vector, QyDbDatabase* database);
QyGePoint3d ucsToWcs(const QyGePoint3d& point, QyDbDatabase* database);
QyGeVector3d ucsToWcs(const QyGeVector3d& vector, QyDbDatabase* database);

// A new multi-line text with the given properties, set in this order: contents, location,
// width, height, rotation, direction, attachment, flow direction, line spacing factor and
// style. With a record it is appended there and left open as the append leaves it; without
// one the caller owns it.
QyDbMText* AddMText(QyDbBlockTableRecord* record, LPCTSTR contents, QyGePoint3d location,
                    double width, double height, double rotation, QyGeVector3d direction,
                    int attachment, int flowDirection, double lineSpacingFactor,
                    QyDb::LineSpacingStyle lineSpacingStyle);
}  // namespace Kv
