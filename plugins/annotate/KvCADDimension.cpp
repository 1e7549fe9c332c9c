/*
 * Draws and measures a dimension by way of its pieces: worldDraw and piecesExtents call the
 * virtual explode, use the entities it returns and delete them. The static text makers serve the
 * explode of derived classes and take colour, style and scale from the dimension passed in.
 * Default text heights come from the current view, so one dimension can give texts of different
 * sizes at different zooms. Derived records start with the fields filed here, so their order must
 * stay the same in both directions.
 */
#include "plugins/annotate/KvCADDimension.h"

#include <memory>

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/annotate/AnnotationScale.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewDimension() { return new KvCADDimension(); }

// The quarter turn the normal is made with, and the one taken off its angle for the rotation.
constexpr double kNormalTurn = 1.5707963;
constexpr double kRotationTurn = 1.570796325;
// The turn above is short of a quarter by 2.7e-8: a normal whose Y is within this of 0 belongs
// to a vertical segment and keeps its side.
constexpr double kVerticalY = 1e-7;

// Aligned against the dimension's database, or the working one for a dimension in none.
void AdjustAgainstDatabase(QyDbText* text, const KvCADDimension& dim) {
  QyDbDatabase* database = dim.database();
  if (database == nullptr) {
    QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
    if (services != nullptr) database = services->workingDatabase();
  }
  (void)text->adjustAlignment(database);
}

}  // namespace

QYRX_DEFINE_MEMBERS(KvCADDimension, QyDbEntity, &NewDimension)

KvCADDimension::KvCADDimension() : m_annotationScale(annotate::CurrentAnnotationScale()) {}

KvCADDimension::~KvCADDimension() = default;

double KvCADDimension::auxValue() const {
  assertReadEnabled();
  return m_auxValue;
}

double KvCADDimension::annotationScale() const {
  assertReadEnabled();
  return m_annotationScale;
}

QyDbObjectId KvCADDimension::textStyleId() const {
  assertReadEnabled();
  return m_textStyleId;
}

void KvCADDimension::setTextStyleId(const QyDbObjectId& style) {
  assertWriteEnabled(true, true, true);
  m_textStyleId = style;
}

bool KvCADDimension::worldDraw(QyGiWorldDraw* draw) {
  assertReadEnabled();
  QyArray<void*> pieces(0, 8);
  (void)explode(pieces);
  for (void* piece : pieces) {
    auto* entity = static_cast<QyDbEntity*>(piece);
    // The weight must be set before the piece draws, and anew for each one, since lines and texts
    // can carry different weights.
    draw->subEntityTraits().setLineWeight(entity->lineWeight());
    entity->worldDraw(draw);
    delete entity;
  }
  return true;
}

ErrorStatus KvCADDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  // dwgInFields makes the same test; if the two disagreed, the fields after it would be read from
  // the wrong place.
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(1);
  filer->writeDouble(m_auxValue);
  filer->writeDouble(m_annotationScale);
  filer->writeHardPointerId(m_textStyleId);
  return Qycore::eOk;
}

ErrorStatus KvCADDimension::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = 0;
  filer->readInt(&version);
  filer->readDouble(&m_auxValue);
  // Replaces the current scale taken by the constructor, so a filed dimension keeps the scale it
  // was saved with.
  filer->readDouble(&m_annotationScale);
  QyDbHardPointerId style;
  filer->readHardPointerId(&style);
  m_textStyleId = style;
  return Qycore::eOk;
}

double KvCADDimension::TextHeight() {
  return KvDraw::ViewLongToDocCoord(KvDraw::GetCurOcxHandle(), 12);
}

QyDbText* KvCADDimension::makeSegmentText(const KvCADDimension& dim, const QyGePoint3d& start,
                                          const QyGePoint3d& end, const wchar_t* label,
                                          double textHeight) {
  const QyGePoint3d middle(start.x + (end.x - start.x) * 0.5, start.y + (end.y - start.y) * 0.5,
                           start.z + (end.z - start.z) * 0.5);
  QyGeVector3d normal = end - start;
  normal.rotateBy(kNormalTurn, QyGeVector3d::kZAxis);
  normal.normalize();
  // The turned vector points left of the direction from start to end. Flipping a clearly negative
  // Y puts the text on the same side for a segment and its reverse: (0, 0) to (10, 0) gives (0,
  // 1), the reverse gives (0, -1), flipped to (0, 1).
  if (normal.y < -kVerticalY) normal = -normal;
  // Measured clockwise from the normal to the X axis. Normal (0, 1) gives a quarter turn, which
  // leaves a rotation of about 0; a segment running straight up has a normal near (-1, 0), half a
  // turn, so its text stands at a quarter turn.
  const double angle = normal.angleTo(QyGeVector3d::kXAxis, -QyGeVector3d::kZAxis);
  const double height = textHeight < 0 ? TextHeight() : textHeight;
  // For the segment (0, 0) to (10, 0) and height 3 the text goes to (5, 1).
  const QyGePoint3d position = middle + normal * (height / 3);
  auto* text = new QyDbText();
  text->setColor(dim.color(), true);
  text->setTextString(
      KvCADFun::GetPzString(start.distanceTo(end) * dim.annotationScale(), label).GetString());
  text->setPosition(position);
  text->setAlignmentPoint(position);
  text->setHeight(height);
  text->setHorizontalMode(QyDb::kTextCenter);
  text->setVerticalMode(QyDb::kTextBottom);
  text->setRotation(angle - kRotationTurn);
  if (!dim.textStyleId().isNull()) text->setTextStyle(dim.textStyleId());
  // Alignment is adjusted last, once string, height, modes, rotation and style are set;
  // makeLabelText keeps to this as well.
  AdjustAgainstDatabase(text, dim);
  return text;
}

QyDbText* KvCADDimension::makeLabelText(const KvCADDimension& dim, const CString& string,
                                        double height, const QyGePoint3d& position,
                                        double rotation) {
  auto* text = new QyDbText();
  text->setColor(dim.color(), true);
  text->setTextString(string.GetString());
  text->setPosition(position);
  text->setAlignmentPoint(position);
  text->setHeight(height);
  text->setHorizontalMode(QyDb::kTextCenter);
  text->setVerticalMode(QyDb::kTextBottom);
  if (rotation != 0) text->setRotation(rotation);
  if (!dim.textStyleId().isNull()) text->setTextStyle(dim.textStyleId());
  AdjustAgainstDatabase(text, dim);
  return text;
}

ErrorStatus KvCADDimension::piecesExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyArray<void*> pieces(0, 8);
  (void)explode(pieces);
  QyDbExtents all;
  for (void* piece : pieces) {
    // Ownership is taken at once, so a piece without usable extents is freed too.
    std::unique_ptr<QyDbEntity> entity(static_cast<QyDbEntity*>(piece));
    QyDbExtents box;
    if (entity->getGeomExtents(box) == Qycore::eOk && box.IsValid()) all.addExt(box);
  }
  // The caller's extents are written only when at least one piece had a valid box; otherwise they
  // stay as they were.
  if (!all.IsValid()) return Qycore::eInvalidExtents;
  extents = all;
  return Qycore::eOk;
}

void KvCADDimension::styleLine(QyDbEntity* line, QyDb::LineWeight weight) const {
  line->setLineWeight(weight, true);
  line->setColor(color(), true);
}
