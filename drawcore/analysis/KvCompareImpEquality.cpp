// The equality of two entities of two drawings: the properties, then the geometry of the
// entities' own class, with fixed tolerances.
#include <cmath>
#include <cwctype>
#include <numbers>
#include <type_traits>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/analysis/KvCompareImp.h"
#include "geometry/api/QyGeTol.h"

namespace {

constexpr double kTol = 1e-7;
// Hatch arc angles, reduced modulo a full turn, agree within this.
constexpr double kArcAngleTol = 0.009;
const QyGeTol kPointTol(kTol);

// The bound itself is excluded: numbers exactly 1e-7 apart already differ. A NaN on either side
// makes the test false, which counts as a difference.
bool Near(double a, double b) { return std::fabs(a - b) < kTol; }
bool Same(const QyGePoint3d& a, const QyGePoint3d& b) { return a.isEqualTo(b, kPointTol); }
bool Same(const QyGePoint2d& a, const QyGePoint2d& b) { return a.isEqualTo(b, kPointTol); }
bool Same(const QyGeVector3d& a, const QyGeVector3d& b) { return a.isEqualTo(b, kPointTol); }
bool Same(const QyGeVector2d& a, const QyGeVector2d& b) { return a.isEqualTo(b, kPointTol); }

// The record's name; empty when it does not open.
CString RecordName(const QyDbObjectId& id) {
  // Names stand in for ids because the two entities live in different databases, where equal ids
  // cannot be expected. Two records that both fail to open give two empty names, which compare as
  // equal.
  CString name;
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() == Qycore::eOk) record->getNameEx(name);
  return name;
}

template <class T>
bool Both(const QyDbEntity* a, const QyDbEntity* b) {
  // Both entities must be exactly of class T, which makes the callers' static_cast valid. The last
  // test keeps a null desc() from matching a null class.
  return a->isA() == T::desc() && b->isA() == T::desc() && T::desc() != nullptr;
}

bool SameLine(const QyDbLine* a, const QyDbLine* b) {
  // The ends are compared with the library's global tolerance instead of kPointTol.
  const QyGeTol& tol = QyGeContext::gTol;
  const QyGePoint3d as = a->startPoint(), ae = a->endPoint();
  const QyGePoint3d bs = b->startPoint(), be = b->endPoint();
  // The direction does not count: a line from (0,0) to (5,0) equals one from (5,0) to (0,0).
  return (as.isEqualTo(bs, tol) && ae.isEqualTo(be, tol)) ||
         (as.isEqualTo(be, tol) && ae.isEqualTo(bs, tol));
}

// Vertices are paired by index, so the same outline begun at another vertex or drawn the other way
// round is different.
bool SamePolyline(const QyDbPolyline* a, const QyDbPolyline* b) {
  if (a->numVerts() != b->numVerts()) return false;
  for (unsigned int i = 0; i < a->numVerts(); ++i) {
    double ab = 0, bb = 0, as = 0, ae = 0, bs = 0, be = 0;
    a->getBulgeAt(i, ab);
    b->getBulgeAt(i, bb);
    a->getWidthsAt(i, as, ae);
    b->getWidthsAt(i, bs, be);
    QyGePoint2d ap, bp;
    a->getPointAt(i, ap);
    b->getPointAt(i, bp);
    // Bulge, start width, end width and place must all agree at a vertex. The first vertex that
    // fails ends the walk.
    if (!Near(ab, bb) || !Near(as, bs) || !Near(ae, be) || !Same(ap, bp)) return false;
    if (a->isClosed() != b->isClosed()) return false;
  }
  return true;
}

bool SameArc(const QyDbArc* a, const QyDbArc* b) {
  // The angles are compared as plain numbers, without reduction by full turns.
  return Same(a->center(), b->center()) && Near(a->radius(), b->radius()) &&
         Near(a->startAngle(), b->startAngle()) && Near(a->endAngle(), b->endAngle());
}

bool SameCircle(const QyDbCircle* a, const QyDbCircle* b) {
  return Same(a->center(), b->center()) && Near(a->radius(), b->radius());
}

bool SameEllipse(const QyDbEllipse* a, const QyDbEllipse* b) {
  // The axes are compared as vectors, so their direction counts as well as their length.
  return Same(a->center(), b->center()) && Same(a->majorAxis(), b->majorAxis()) &&
         Same(a->minorAxis(), b->minorAxis()) && Near(a->radiusRatio(), b->radiusRatio()) &&
         Near(a->startAngle(), b->startAngle()) && Near(a->endAngle(), b->endAngle());
}

bool SameReference(const QyDbBlockReference* a, const QyDbBlockReference* b) {
  // The z factor is not compared: flat drawings disagree on it without showing it.
  if (!Same(a->position(), b->position()) || !Near(a->scaleFactors().sx, b->scaleFactors().sx) ||
      !Near(a->scaleFactors().sy, b->scaleFactors().sy) || !Near(a->rotation(), b->rotation()))
    return false;
  // The blocks are told apart by name alone; their contents are not opened.
  const CString an = RecordName(a->blockTableRecord()), bn = RecordName(b->blockTableRecord());
  // Two such names are interchangeable: "*U3" and "*U7" pass as the same block. If just one of
  // them is of this kind, as with "*U3" and "DOOR", the exact comparison below decides. A record
  // that does not open has an empty name and belongs to this kind.
  if (KvCompareImp::IsAnonymousLike(an) && KvCompareImp::IsAnonymousLike(bn)) return true;
  return an.Compare(bn) == 0;
}

// Two lists are equal when they have the same length and agree entry by entry in the same order.
// Two empty lists are equal.
template <class T>
bool SameValues(const QyArray<T>& a, const QyArray<T>& b) {
  if (a.length() != b.length()) return false;
  for (int i = 0; i < a.length(); ++i) {
    // The choice must be made at compile time, because Near does not accept points and Same has no
    // form for numbers.
    if constexpr (std::is_same_v<T, double>) {
      if (!Near(a[i], b[i])) return false;
    } else if (!Same(a[i], b[i])) {
      return false;
    }
  }
  return true;
}

// The definitions are compared, not the curves they draw: the same curve with other knots or in
// the opposite direction is different. The single values and flags are tested before the lists,
// whose walk takes longer.
bool SameSpline(const QyDbSpline* a, const QyDbSpline* b) {
  int ad = 0, bd = 0;
  bool ar = false, ac = false, ap = false, br = false, bc = false, bp = false;
  QyArray<QyGePoint3d> apoints, bpoints;
  QyArray<double> aknots, bknots, aweights, bweights;
  double apt = 0, akt = 0, bpt = 0, bkt = 0;
  a->getNurbsData(ad, ar, ac, ap, apoints, aknots, aweights, apt, akt);
  b->getNurbsData(bd, br, bc, bp, bpoints, bknots, bweights, bpt, bkt);
  return ad == bd && ar == br && ac == bc && ap == bp && Near(apt, bpt) && Near(akt, bkt) &&
         SameValues(apoints, bpoints) && SameValues(aknots, bknots) &&
         SameValues(aweights, bweights);
}

// Equal insertion and alignment points settle the place at once. Otherwise the text still counts
// as in place when both extents agree, which lets texts with different stored points pass if they
// cover the same box. Extents that cannot be had mean a different place.
bool SameTextPlace(const QyDbText* a, const QyDbText* b) {
  if (Same(a->position(), b->position()) && Same(a->alignmentPoint(), b->alignmentPoint()))
    return true;
  QyDbExtents ae, be;
  if (a->getGeomExtents(ae) != Qycore::eOk || b->getGeomExtents(be) != Qycore::eOk) return false;
  return Same(ae.minPoint(), be.minPoint()) && Same(ae.maxPoint(), be.maxPoint());
}

// The order of the tests decides the code. Place, angles and size come first and leave the code
// alone, so CompareGeometry turns their failure into kGeometry. kTextContent therefore tells that
// the text stands in the same place with the same size, and kTextStyle that its content agrees
// too.
bool SameText(const QyDbText* a, const QyDbText* b, KvCompareCode& code) {
  if (!SameTextPlace(a, b)) return false;
  if (!Near(a->oblique(), b->oblique()) || !Near(a->rotation(), b->rotation()) ||
      !Near(a->height(), b->height()) || !Near(a->widthFactor(), b->widthFactor()))
    return false;
  // A text stored with "\U+0041" equals one stored with "A", since both are decoded before the
  // exact comparison.
  const CString as = KvCompareImp::DecodeUnicodeEscapes(CString(a->textStringConst()));
  const CString bs = KvCompareImp::DecodeUnicodeEscapes(CString(b->textStringConst()));
  if (as.Compare(bs) != 0) {
    code = KvCompareImp::kTextContent;
    return false;
  }
  // These modes come after the content and set no code, so a difference in them is reported as
  // kGeometry.
  if (a->horizontalMode() != b->horizontalMode() || a->verticalMode() != b->verticalMode() ||
      a->isMirroredInX() != b->isMirroredInX() || a->isMirroredInY() != b->isMirroredInY())
    return false;
  if (RecordName(a->textStyle()).Compare(RecordName(b->textStyle())) != 0) {
    code = KvCompareImp::kTextStyle;
    return false;
  }
  return true;
}

// The stages match those of SameText: place and size without a code of their own, then content,
// then style.
bool SameMText(const QyDbMText* a, const QyDbMText* b, KvCompareCode& code) {
  if (!Same(a->location(), b->location()) || !Same(a->direction(), b->direction()) ||
      !Near(a->rotation(), b->rotation()) || !Near(a->width(), b->width()) ||
      !Near(a->textHeight(), b->textHeight()) || a->attachment() != b->attachment())
    return false;
  // A true result is taken as a difference. The cast is there because the call wants a non-const
  // second text.
  if (a->mtextImp()->compareContent(const_cast<QyDbMText*>(b))) {
    code = KvCompareImp::kTextContent;
    return false;
  }
  if (RecordName(a->textStyle()).Compare(RecordName(b->textStyle())) != 0) {
    code = KvCompareImp::kTextStyle;
    return false;
  }
  return true;
}

// Whole turns are dropped and the sign is kept: 7 becomes about 0.717, and -1 stays -1.
double FullTurns(double angle) { return std::fmod(angle, 2 * std::numbers::pi); }

// The pointers carry no class of their own, so the type decides the cast. Both edges must be of
// that type, which SameLoop makes sure of before the call.
bool SameEdge(const void* a, const void* b, int type) {
  switch (type) {
    case KvHatchEdge::kLine: {
      const auto* x = static_cast<const QyGeLineSeg2d*>(a);
      const auto* y = static_cast<const QyGeLineSeg2d*>(b);
      return Same(x->startPoint(), y->startPoint()) && Same(x->endPoint(), y->endPoint());
    }
    // Start angles of 0.1 and 0.1 plus a full turn agree, and so do 0.1 and 0.105. 0.1 and 0.11
    // differ, as 0.01 is above the bound. Centre and radius keep the narrow tolerance.
    case KvHatchEdge::kCircArc: {
      const auto* x = static_cast<const QyGeCircArc2d*>(a);
      const auto* y = static_cast<const QyGeCircArc2d*>(b);
      return Same(x->center(), y->center()) && Near(x->radius(), y->radius()) &&
             std::fabs(FullTurns(x->startAng()) - FullTurns(y->startAng())) <= kArcAngleTol &&
             std::fabs(FullTurns(x->endAng()) - FullTurns(y->endAng())) <= kArcAngleTol &&
             x->isClockWise() == y->isClockWise();
    }
    // Unlike the circular arc, the elliptic one has its angles compared as they stand, within
    // 1e-7.
    case KvHatchEdge::kEllipArc: {
      const auto* x = static_cast<const QyGeEllipArc2d*>(a);
      const auto* y = static_cast<const QyGeEllipArc2d*>(b);
      return Same(x->center(), y->center()) && Near(x->minorRadius(), y->minorRadius()) &&
             Near(x->majorRadius(), y->majorRadius()) && x->isClockWise() == y->isClockWise() &&
             Near(x->startAng(), y->startAng()) && Near(x->endAng(), y->endAng()) &&
             Same(x->minorAxis(), y->minorAxis()) && Same(x->majorAxis(), y->majorAxis());
    }
    default:
      // Other edges (splines) are not compared.
      return true;
  }
}

// A loop is read in two forms, first as typed edges and then as vertices with bulges, and both
// must agree. The index must be below the loop count of both hatches, which SameHatch ensures by
// comparing the counts first.
bool SameLoop(const QyDbHatch* a, const QyDbHatch* b, int index) {
  int32_t type = 0;
  QyArray<void*> ae, be;
  QyArray<int> at, bt;
  a->getLoopAt(index, type, ae, at);
  b->getLoopAt(index, type, be, bt);
  if (ae.length() != be.length() || at.length() != bt.length()) return false;
  // The second bound keeps the index inside the type list if it is shorter than the edge list.
  for (int i = 0; i < ae.length() && i < at.length(); ++i) {
    // The types are compared before the edges, because SameEdge casts both pointers by the one
    // type it is given.
    if (at[i] != bt[i] || !SameEdge(ae[i], be[i], at[i])) return false;
  }
  // Edges are paired by their order, and so are these vertices and bulges: the same boundary
  // listed from another start is different.
  QyArray<QyGePoint2d> av, bv;
  QyArray<double> ab, bb;
  a->getLoopAt(index, type, av, ab);
  b->getLoopAt(index, type, bv, bb);
  return SameValues(av, bv) && SameValues(ab, bb);
}

// Loops are paired by index, so equal loops in another order make the hatches different. The count
// is tested first, which also keeps each index valid for both.
bool SameHatch(const QyDbHatch* a, const QyDbHatch* b) {
  if (a->numLoops() != b->numLoops()) return false;
  for (int i = 0; i < a->numLoops(); ++i) {
    if (!SameLoop(a, b, i)) return false;
  }
  // The pattern is compared after the boundaries. Its definitions are compared by number, not one
  // by one.
  return a->patternType() == b->patternType() &&
         CString(a->patternName()).Compare(CString(b->patternName())) == 0 &&
         Near(a->patternAngle(), b->patternAngle()) && Near(a->patternScale(), b->patternScale()) &&
         a->numPatternDefinitions() == b->numPatternDefinitions() &&
         a->hatchObjectType() == b->hatchObjectType() && a->gradientType() == b->gradientType();
}

// The text part of every dimension; the position becomes the first dimension's text position,
// where a difference between dimensions is shown.
bool SameDimensionText(const QyDbDimension* a, const QyDbDimension* b, QyGePoint3d& position) {
  // The position is written before the comparison, so the caller's point changes even when the
  // dimensions turn out equal. Callers that need their own value pass a copy.
  position = a->textPosition();
  return Same(a->textPosition(), b->textPosition()) &&
         a->dimensionText().Compare(b->dimensionText()) == 0 &&
         Near(a->textRotation(), b->textRotation());
}

// The part that rotated and aligned dimensions share; the rotated one adds its rotation.
bool SameLinear(const QyDbLinearDimensionBase* a, const QyDbLinearDimensionBase* b) {
  return Same(a->xLine1Point(), b->xLine1Point()) && Same(a->xLine2Point(), b->xLine2Point()) &&
         Same(a->dimLinePoint(), b->dimLinePoint()) && Near(a->oblique(), b->oblique());
}

// The dimension classes; -1 when neither entity is a compared dimension of one class.
int SameDimension(const QyDbEntity* a, const QyDbEntity* b, QyGePoint3d& position) {
  // The result has three values: 1 for equal, 0 for different and -1 when no pair of classes
  // matched. In each branch the text test stands first, so the position is set even if a later
  // test fails.
  if (Both<QyDbRotatedDimension>(a, b)) {
    const auto* x = static_cast<const QyDbRotatedDimension*>(a);
    const auto* y = static_cast<const QyDbRotatedDimension*>(b);
    return SameDimensionText(x, y, position) && SameLinear(x, y) &&
           Near(x->rotation(), y->rotation());
  }
  if (Both<QyDbAlignedDimension>(a, b)) {
    const auto* x = static_cast<const QyDbAlignedDimension*>(a);
    const auto* y = static_cast<const QyDbAlignedDimension*>(b);
    return SameDimensionText(x, y, position) && SameLinear(x, y);
  }
  if (Both<QyDbRadialDimension>(a, b)) {
    const auto* x = static_cast<const QyDbRadialDimension*>(a);
    const auto* y = static_cast<const QyDbRadialDimension*>(b);
    return SameDimensionText(x, y, position) && Near(x->leaderLength(), y->leaderLength()) &&
           Same(x->center(), y->center()) && Same(x->chordPoint(), y->chordPoint());
  }
  if (Both<QyDbDiametricDimension>(a, b)) {
    const auto* x = static_cast<const QyDbDiametricDimension*>(a);
    const auto* y = static_cast<const QyDbDiametricDimension*>(b);
    return SameDimensionText(x, y, position) && Near(x->leaderLength(), y->leaderLength()) &&
           Same(x->chordPoint(), y->chordPoint()) && Same(x->farChordPoint(), y->farChordPoint());
  }
  if (Both<QyDb2LineAngularDimension>(a, b)) {
    const auto* x = static_cast<const QyDb2LineAngularDimension*>(a);
    const auto* y = static_cast<const QyDb2LineAngularDimension*>(b);
    return SameDimensionText(x, y, position) && Same(x->arcPoint(), y->arcPoint()) &&
           Same(x->xLine1Start(), y->xLine1Start()) && Same(x->xLine1End(), y->xLine1End()) &&
           Same(x->xLine2Start(), y->xLine2Start()) && Same(x->xLine2End(), y->xLine2End());
  }
  // Kept apart from 0 so that SameShape can tell "no test" from "different".
  return -1;
}

// Whether the geometry of the entities' own class agrees; true for a class without a test.
bool SameShape(const QyDbEntity* a, const QyDbEntity* b, KvCompareCode& code,
               QyGePoint3d& position) {
  // Both fits at most one class, so the order of these tests does not change the result. The code
  // is handed on to the two text tests alone, as they can name a more exact difference than
  // geometry.
  if (Both<QyDbLine>(a, b))
    return SameLine(static_cast<const QyDbLine*>(a), static_cast<const QyDbLine*>(b));
  if (Both<QyDbPolyline>(a, b))
    return SamePolyline(static_cast<const QyDbPolyline*>(a), static_cast<const QyDbPolyline*>(b));
  if (Both<QyDbArc>(a, b))
    return SameArc(static_cast<const QyDbArc*>(a), static_cast<const QyDbArc*>(b));
  if (Both<QyDbCircle>(a, b))
    return SameCircle(static_cast<const QyDbCircle*>(a), static_cast<const QyDbCircle*>(b));
  if (Both<QyDbEllipse>(a, b))
    return SameEllipse(static_cast<const QyDbEllipse*>(a), static_cast<const QyDbEllipse*>(b));
  if (Both<QyDbPoint>(a, b))
    return Same(static_cast<const QyDbPoint*>(a)->position(),
                static_cast<const QyDbPoint*>(b)->position());
  if (Both<QyDbBlockReference>(a, b))
    return SameReference(static_cast<const QyDbBlockReference*>(a),
                         static_cast<const QyDbBlockReference*>(b));
  if (Both<QyDbSpline>(a, b))
    return SameSpline(static_cast<const QyDbSpline*>(a), static_cast<const QyDbSpline*>(b));
  if (Both<QyDbText>(a, b))
    return SameText(static_cast<const QyDbText*>(a), static_cast<const QyDbText*>(b), code);
  if (Both<QyDbMText>(a, b))
    return SameMText(static_cast<const QyDbMText*>(a), static_cast<const QyDbMText*>(b), code);
  if (Both<QyDbHatch>(a, b))
    return SameHatch(static_cast<const QyDbHatch*>(a), static_cast<const QyDbHatch*>(b));
  // Dimensions come last, and -1 passes as equal. Two entities of a class without a test are thus
  // the same as soon as their properties agree.
  const int dimension = SameDimension(a, b, position);
  return dimension != 0;
}

// -1 marks a character that is no digit, which 0 could not do, being the value of '0'.
int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Two characters read as a hexadecimal byte; 0 when the first is no hexadecimal digit, and
// the first digit alone when the second is none.
int HexByte(wchar_t high, wchar_t low) {
  const int h = HexDigit(high);
  if (h < 0) return 0;
  const int l = HexDigit(low);
  return l < 0 ? h : h * 16 + l;
}

}  // namespace

bool KvCompareImp::IsAnonymousLike(const CString& name) {
  // The empty test must come first, as there is no first character to read otherwise.
  if (name.IsEmpty() || name[0] == L'*') return true;
  if (name.GetLength() < 2) return false;
  // "A$C12" and "a$c12" both qualify, and so does "$D5". "$A" and "A" do not.
  const wchar_t a = static_cast<wchar_t>(std::towupper(name[0]));
  const wchar_t b = static_cast<wchar_t>(std::towupper(name[1]));
  return (a == L'A' && b == L'$') || (a == L'$' && b == L'D');
}

// One pass from left to right builds the new text. A decoded character is not read again, so a
// backslash that comes out of an escape cannot begin another one.
CString KvCompareImp::DecodeUnicodeEscapes(const CString& text) {
  CString out;
  const int n = text.GetLength();
  for (int i = 0; i < n; ++i) {
    const wchar_t c = text[i];
    // An escape is seven characters long, so its last digit is at i + 6 and must lie inside the
    // text. One cut off by the end is copied as it stands.
    if (c == L'\\' && i + 6 < n && (text[i + 1] == L'U' || text[i + 1] == L'u') &&
        text[i + 2] == L'+') {
      // For "\U+4E2D" the bytes are 78 and 45, which gives 78 * 256 + 45 = 20013.
      const int code = HexByte(text[i + 3], text[i + 4]) * 256 + HexByte(text[i + 5], text[i + 6]);
      out += static_cast<wchar_t>(code);
      // Six characters are skipped here and the loop's own step takes the seventh.
      i += 6;
      continue;
    }
    out += c;
  }
  return out;
}

// The first property that differs sets the code and the later ones are not looked at: with another
// colour and another layer the code is kColor. When all agree, false is returned and the code is
// left as it was.
bool KvCompareImp::CompareProperties(const QyDbEntity* a, const QyDbEntity* b, KvCompareCode& code,
                                     KvCompareNames* names) {
  // With a name store the records need not be opened for each pair, which counts when one entity
  // is compared with many candidates. Without one both records are opened here.
  const auto differ = [names](const QyDbObjectId& x, const QyDbObjectId& y) {
    if (names == nullptr) return RecordName(x).Compare(RecordName(y)) != 0;
    return names->Of(x).Compare(names->Of(y)) != 0;
  };
  if (a->colorIndex() != b->colorIndex()) {
    code = kColor;
  } else if (differ(a->layerId(), b->layerId())) {
    code = kLayer;
  } else if (differ(a->linetypeId(), b->linetypeId())) {
    // The normal is tested last and shares its code with the geometry, so a named property that
    // differs is reported before it.
    code = kLinetype;
  } else if (!Same(a->normal(), b->normal())) {
    code = kGeometry;
  } else {
    return false;
  }
  return true;
}

bool KvCompareImp::CompareGeometry(const QyDbEntity* a, const QyDbEntity* b, KvCompareCode& code,
                                   QyGePoint3d& position) {
  // The code is reset because the test below reads it back: a text code left from an earlier
  // comparison would otherwise pass as this one's.
  code = kUndecided;
  if (SameShape(a, b, code, position)) {
    code = kSame;
    return false;
  }
  // The text tests may have set a more exact code, which is kept. A failure that set none becomes
  // kGeometry.
  if (code != kTextContent && code != kTextStyle) code = kGeometry;
  return true;
}

// The properties are compared first and the geometry in either case, since the code depends on
// both. The second entity stays open for read until the return.
bool KvCompareImp::CompareWith(const QyDbEntity* a, const QyDbObjectId& b, KvCompareCode& code,
                               QyGePoint3d& position, KvCompareNames* names) {
  QyDbObjectPointer<QyDbEntity> other(b, QyDb::kForRead);
  // The null test on the first entity comes before its class is read. Classes must match exactly,
  // so a line never equals a polyline of the same shape.
  if (a == nullptr || other.openStatus() != Qycore::eOk || other->isA() != a->isA()) {
    code = kNoCounterpart;
    return true;
  }
  if (!CompareProperties(a, other.object(), code, names))
    return CompareGeometry(a, other.object(), code, position);
  // The geometry's own code goes to a scratch variable so that the property's code survives when
  // the shapes agree. A line of another colour in the same place gives kColor, and one that has
  // also moved gives kGeometry. A text with another layer and other content gives kGeometry too,
  // not kTextContent.
  KvCompareCode scratch = kUndecided;
  if (CompareGeometry(a, other.object(), scratch, position)) code = kGeometry;
  return true;
}
