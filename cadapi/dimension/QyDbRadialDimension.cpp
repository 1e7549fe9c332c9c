#include "cadapi/dimension/QyDbRadialDimension.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewRadialDimension() { return new QyDbRadialDimension(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRadialDimension, QyDbDimension, &NewRadialDimension)

// The text stands beside the chord point.
QyDbRadialDimension::QyDbRadialDimension()
    : QyDbTwoPointDimension(new QyDbRadialDimensionImp(), 1) {}

QyDbRadialDimension::QyDbRadialDimension(const QyGePoint3d& center, const QyGePoint3d& chordPoint,
                                         double leaderLength, const TCHAR* dimText,
                                         QyDbObjectId dimStyle)
    : QyDbRadialDimension() {
  Init(center, chordPoint, leaderLength, dimText, dimStyle);
}

QyDbRadialDimension::~QyDbRadialDimension() = default;

QyGePoint3d QyDbRadialDimension::center() const { return Point(0); }

ErrorStatus QyDbRadialDimension::setCenter(const QyGePoint3d& value) { return SetPoint(0, value); }

QyGePoint3d QyDbRadialDimension::chordPoint() const { return Point(1); }

ErrorStatus QyDbRadialDimension::setChordPoint(const QyGePoint3d& value) {
  return SetPoint(1, value);
}
