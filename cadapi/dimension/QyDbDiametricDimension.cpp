#include "cadapi/dimension/QyDbDiametricDimension.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewDiametricDimension() { return new QyDbDiametricDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbDiametricDimension, QyDbDimension, &NewDiametricDimension)

// The text stands beside the chord point.
QyDbDiametricDimension::QyDbDiametricDimension()
    : QyDbTwoPointDimension(new QyDbDiametricDimensionImp(), 0) {}

QyDbDiametricDimension::QyDbDiametricDimension(const QyGePoint3d& chordPoint,
                                               const QyGePoint3d& farChordPoint,
                                               double leaderLength, const TCHAR* dimText,
                                               QyDbObjectId dimStyle)
    : QyDbDiametricDimension() {
  Init(chordPoint, farChordPoint, leaderLength, dimText, dimStyle);
}

QyDbDiametricDimension::~QyDbDiametricDimension() = default;

QyGePoint3d QyDbDiametricDimension::chordPoint() const { return Point(0); }

ErrorStatus QyDbDiametricDimension::setChordPoint(const QyGePoint3d& value) {
  return SetPoint(0, value);
}

QyGePoint3d QyDbDiametricDimension::farChordPoint() const { return Point(1); }

ErrorStatus QyDbDiametricDimension::setFarChordPoint(const QyGePoint3d& value) {
  return SetPoint(1, value);
}
