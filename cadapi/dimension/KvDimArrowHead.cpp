// The built-in arrow blocks and how the two ends of a dimension line choose theirs.
#include "cadapi/dimension/KvDimArrowHead.h"

#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/KvDimVarTable.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace Kv {

// The order is free apart from "_NONE" first, but the count is not: a kDimArrowNameCount larger
// than this list would leave null entries for IsDimArrowName to compare with. A new name also
// needs its own branch in BlockEntities, otherwise MakeArrowBlock makes an empty block for it.
const TCHAR* const kDimArrowNames[kDimArrowNameCount] = {
    _T("_NONE"),       _T("_CLOSED"),   _T("_DOT"),       _T("_CLOSEDBLANK"), _T("_OBLIQUE"),
    _T("_ARCHTICK"),   _T("_OPEN"),     _T("_ORIGIN"),    _T("_OPEN90"),      _T("_OPEN30"),
    _T("_DOTBLANK"),   _T("_DOTSMALL"), _T("_BOXFILLED"), _T("_BOXBLANK"),    _T("_DATUMFILLED"),
    _T("_DATUMBLANK"), _T("_INTEGRAL")};

namespace {

// Half the width of the closed and open heads at their back, so a head of length 1 is a third
// wide.
constexpr double kSixth = 0.1666666666667;
constexpr double kQuarterTurn = 0.7853981633974483;  // 45 degrees
constexpr double kTwelfthTurn = 0.2617993877991494;  // 15 degrees

using Entities = std::vector<std::unique_ptr<QyDbEntity>>;

QyGePoint3d P(double x, double y) { return QyGePoint3d(x, y, 0.0); }

// Turns counter-clockwise about the origin for a positive angle in radians and drops z. For
// example (-1, 0) turned by 45 degrees lands at about (-0.707, -0.707), below the axis.
QyGePoint3d Turned(const QyGePoint3d& p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return P(p.x * c - p.y * s, p.x * s + p.y * c);
}

void Line(Entities& out, const QyGePoint3d& a, const QyGePoint3d& b) {
  out.push_back(std::make_unique<QyDbLine>(a, b));
}

void Tail(Entities& out) { Line(out, P(0, 0), P(-1, 0)); }

void Solid(Entities& out, const QyGePoint3d& a, const QyGePoint3d& b, const QyGePoint3d& c,
           const QyGePoint3d& d) {
  out.push_back(std::make_unique<QyDbSolid>(a, b, c, d));
}

void Dot(Entities& out, double half, int colour) {
  auto dot = std::make_unique<QyDbPolyline>();
  dot->addVertexAt(0, QyGePoint2d(-half, 0), 0.0, 0.5, 0.5);
  dot->addVertexAt(1, QyGePoint2d(half, 0), 0.5, 0.5, -1);
  dot->setClosed(true);
  dot->setLinetype(_T("BYBLOCK"));
  // With a negative colour the polyline's colour is not set here; for "_DOT" the closing loop of
  // BlockEntities then sets it to 0.
  if (colour >= 0) dot->setColorIndex(static_cast<uint16_t>(colour));
  out.push_back(std::move(dot));
}

void Circle(Entities& out) {
  auto circle = std::make_unique<QyDbCircle>(P(0, 0), QyGeVector3d::kZAxis, 0.5);
  circle->setLinetype(_T("BYBLOCK"));
  out.push_back(std::move(circle));
}

// The entities of a built-in block, in the order they are appended.
Entities BlockEntities(const CString& name, int dimclrd) {
  Entities e;
  // This comparison is case-sensitive, unlike IsDimArrowName, so the caller must pass the name in
  // upper case. A name that matches no branch gives an empty list, not an error.
  auto is = [&](const TCHAR* n) { return name == n; };
  if (is(_T("_OBLIQUE"))) {
    Line(e, P(-0.5, -0.5), P(0.5, 0.5));
  } else if (is(_T("_CLOSED")) || is(_T("_CLOSEDBLANK"))) {
    Line(e, P(0, 0), P(-1, -kSixth));
    Line(e, P(-1, -kSixth), P(-1, kSixth));
    Line(e, P(-1, kSixth), P(0, 0));
    if (is(_T("_CLOSED"))) Tail(e);
  } else if (is(_T("_DOT"))) {
    Dot(e, 0.25, -1);
    Line(e, P(-0.5, 0), P(-1, 0));
  } else if (is(_T("_ARCHTICK"))) {
    // A bar 1 long and 0.125 wide, turned by 45 degrees: the corner (0.5, -0.0625) moves to about
    // (0.398, 0.309). A solid takes its corners in zigzag order, the third opposite the first;
    // listing them around the edge would draw a bow tie.
    Solid(e, Turned(P(0.5, -0.0625), kQuarterTurn), Turned(P(0.5, 0.0625), kQuarterTurn),
          Turned(P(-0.5, -0.0625), kQuarterTurn), Turned(P(-0.5, 0.0625), kQuarterTurn));
    Tail(e);
  } else if (is(_T("_OPEN"))) {
    Line(e, P(0, 0), P(-1, -kSixth));
    Line(e, P(-1, kSixth), P(0, 0));
    Tail(e);
  } else if (is(_T("_ORIGIN"))) {
    Circle(e);
    Tail(e);
  } else if (is(_T("_OPEN90")) || is(_T("_OPEN30"))) {
    // The number in the name is the full opening, and each leg turns by half of it: 45 degrees to
    // either side for 90, 15 for 30.
    const double angle = is(_T("_OPEN90")) ? kQuarterTurn : kTwelfthTurn;
    Line(e, P(0, 0), Turned(P(-1, 0), -angle));
    Line(e, P(0, 0), Turned(P(-1, 0), angle));
    Tail(e);
  } else if (is(_T("_DOTBLANK"))) {
    Circle(e);
    // The circle's radius is 0.5, so the tail starts at its edge instead of the origin and the
    // inside stays blank.
    Line(e, P(-0.5, 0), P(-1, 0));
  } else if (is(_T("_DOTSMALL"))) {
    Dot(e, 0.0625, dimclrd);
    Tail(e);
  } else if (is(_T("_BOXFILLED"))) {
    Solid(e, P(-0.5, 0.5), P(0.5, 0.5), P(-0.5, -0.5), P(0.5, -0.5));
    Line(e, P(-0.5, 0), P(-1, 0));
  } else if (is(_T("_BOXBLANK"))) {
    Line(e, P(-0.5, 0.5), P(0.5, 0.5));
    Line(e, P(0.5, 0.5), P(0.5, -0.5));
    Line(e, P(0.5, -0.5), P(-0.5, -0.5));
    Line(e, P(-0.5, -0.5), P(-0.5, 0.5));
    Line(e, P(-0.5, 0), P(-1, 0));
  } else if (is(_T("_DATUMFILLED"))) {
    // Repeating the last corner collapses the four-cornered solid into a triangle.
    Solid(e, P(0, 0.5), P(0, -0.5), P(-1, 0), P(-1, 0));
  } else if (is(_T("_DATUMBLANK"))) {
    Line(e, P(0, 0.5), P(0, -0.5));
    Line(e, P(0, -0.5), P(-1, 0));
    Line(e, P(-1, 0), P(0, 0.5));
  } else if (is(_T("_INTEGRAL"))) {
    const double sixthTurn = 1.0471975511965976, twelfth = 0.5235987755982988;
    // Half of the S-shaped stroke is computed and the other half is its negation through the
    // origin. p1 is 0.25 from the origin along a 60 degree slope, about (-0.125, -0.217). Stepping
    // 0.25 along x in a frame turned back by 30 degrees, then turning forward again, gives a
    // second piece at a 30 degree slope, with p2 at about (-0.342, -0.342).
    const QyGePoint3d p1 = Turned(P(-0.25, 0), sixthTurn);
    const QyGePoint3d q0 = Turned(p1, -twelfth);
    const QyGePoint3d p2 = Turned(P(q0.x - 0.25, q0.y), twelfth);
    Line(e, P(0, 0), p1);
    Line(e, p1, p2);
    Line(e, P(0, 0), P(-p1.x, -p1.y));
    Line(e, P(-p1.x, -p1.y), P(-p2.x, -p2.y));
    Tail(e);
  }
  // "_NONE" stays an empty block.
  for (auto& entity : e) {
    entity->setLayer(_T("0"));
    // Colour 0 is by block, so an insert's own colour shows through. The polyline of "_DOTSMALL"
    // is excepted because Dot has already given it dimclrd; its tail still becomes by block.
    if (!(is(_T("_DOTSMALL")) && dynamic_cast<QyDbPolyline*>(entity.get()) != nullptr))
      entity->setColorIndex(0);
    entity->setLineWeight(QyDb::kLnWtByBlock);
  }
  return e;
}

}  // namespace

bool IsDimArrowName(const CString& name) {
  for (const TCHAR* known : kDimArrowNames)
    if (name.CompareNoCase(known) == 0) return true;
  return false;
}

bool IsDimTickArrowName(const CString& name) {
  return name.CompareNoCase(_T("_OBLIQUE")) == 0 || name.CompareNoCase(_T("_ARCHTICK")) == 0 ||
         name.CompareNoCase(_T("_INTEGRAL")) == 0 || name.CompareNoCase(_T("_NONE")) == 0;
}

bool IsDefaultArrowName(const CString& name) { return name.CompareNoCase(_T("_closefilled")) == 0; }

int MakeArrowBlock(QyDbDatabase* database, const CString& given, int dimclrd) {
  if (database == nullptr || given.IsEmpty()) return 0;
  CString name = given;
  name.MakeUpper();
  QyDbSymbolTable* table = nullptr;
  if (database->getBlockTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr) return 0;
  const bool exists = table->has(name.GetString());
  // The table must be closed before it is opened again for writing, as an object still open for
  // reading refuses that. An existing block thus never needs write access.
  table->close();
  // A user block is inserted as it is; only built-in names are ever made.
  if (exists) return 1;
  if (!IsDimArrowName(name)) return 0;
  if (database->getBlockTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr) return 0;
  auto* block = new QyDbBlockTableRecord();
  block->setName(name.GetString());
  QyDbObjectId id;
  if (table->add(id, block) != Qycore::eOk) {
    table->close();
    // A record that was not added has no database to own it, so it is deleted here; once added it
    // must be closed instead.
    delete block;
    return 0;
  }
  table->close();
  int result = 1;
  // The block table is already closed here, but the new record is still open and takes the
  // entities. If an append fails, that entity and those after it are still held by the list and
  // freed with it.
  for (auto& entity : BlockEntities(name, dimclrd)) {
    if (block->appendAcDbEntity(entity.get()) != Qycore::eOk) {
      result = 0;
      break;
    }
    // After the append the database owns the entity, so the pointer is released and closed, not
    // deleted.
    entity.release()->close();
  }
  block->close();
  return result;
}

void GetDimArrowBlockName(QyDbDatabase* database, const KvDimVarTable& table, CString& end1,
                          CString& end2) {
  // Each end falls back on its own. With DIMSAH 1, DIMBLK1 "_DOT", DIMBLK2 empty and DIMBLK
  // "_OPEN", end1 is "_DOT" and end2 "_OPEN"; with DIMSAH 0 both are "_OPEN".
  const bool separate = table.Int(kDIMSAH) != 0;
  end1 = separate && !table.Text(kDIMBLK1).IsEmpty() ? table.Text(kDIMBLK1) : table.Text(kDIMBLK);
  end2 = separate && !table.Text(kDIMBLK2).IsEmpty() ? table.Text(kDIMBLK2) : table.Text(kDIMBLK);
  for (CString* name : {&end1, &end2}) {
    // Emptying comes first so that no block is looked up for the default arrow. When both ends
    // share a name, the second call finds the block the first one made.
    if (IsDefaultArrowName(*name)) name->Empty();
    if (!name->IsEmpty()) MakeArrowBlock(database, *name, table.Int(kDIMCLRD));
  }
}

}  // namespace Kv
