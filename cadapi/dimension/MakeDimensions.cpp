// The dimension block builder: the driver, the description of the dimension and the
// operations that append entities to the block.
#include "cadapi/dimension/MakeDimensions.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/dimension/KvDimArrowHead.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "platform/win/KvFamily.h"

namespace {

// Describe ors these values into the low three bits of typeFlags and Drive masks them out with 7,
// so each must stay below 8 and clear of the flag bits from 0x20 upwards.
enum Kind {
  kRotated = 0,
  kAligned = 1,
  kTwoLine = 2,
  kDiametric = 3,
  kRadial = 4,
  kThreePoint = 5
};

// Gives -1 when there is no database or the variable cannot be read, so callers get a usable value
// in each case. The type tag decides which union member is read, as the value may arrive short or
// long.
int CurrentLineWeight(QyDbDatabase* database) {
  resbuf rb{};
  if (database == nullptr || CKvSysVar::qyedGetVar(_T("CELWEIGHT"), &rb, database) != KvRb::kNormal)
    return -1;
  return rb.restype == KvRb::kShort ? rb.resval.rint : rb.resval.rlong;
}

}  // namespace

namespace {
// The filler a test put in place of the API's own builder; null for the API's own.
KvDimensionBlockFiller* g_filler = nullptr;
}  // namespace

KvDimensionBuilder& KvDimensionBuilder::Get() {
  static KvDimensionBuilder builder;
  return builder;
}

// A replacement filler wins over the shared builder, which is created on the first call of Get and
// then lives until the program ends.
KvDimensionBlockFiller& KvDimensionBuilder::InUse() {
  return g_filler != nullptr ? *g_filler : Get();
}

// Remembers the filler it replaces, so scopes can nest as long as they end in reverse order. The
// pointer is not owned and must outlive the scope; null brings back the API's own builder for that
// time.
KvScopedDimensionBlockFiller::KvScopedDimensionBlockFiller(KvDimensionBlockFiller* filler)
    : m_previous(g_filler) {
  g_filler = filler;
}

KvScopedDimensionBlockFiller::~KvScopedDimensionBlockFiller() { g_filler = m_previous; }

// Each call works with a builder of its own, so no table, description or open block is carried
// from one dimension to the next. The returned id is dropped because it is the block passed in.
int KvDimensionBuilder::FillBlock(const QyDbObjectId& block, QyDbDatabase* database,
                                  QyDbDimension* dimension) {
  MakeDimensions builder;
  QyDbObjectId out;
  return builder.Build(out, block, database, dimension);
}

// Lays out a temporary text that is never added to a database and takes the size of its extents.
// These lie along the axes, so the rotation counts: text 10 wide and 2 high, turned by 90 degrees,
// measures about 2 by 10. On failure both sizes stay 0.
bool KvDimensionBuilder::MeasureText(const CString& contents, double height, double rotation,
                                     const QyDbObjectId& style, QyDbDatabase* database,
                                     double& width, double& boxHeight) const {
  width = boxHeight = 0;
  QyDbMText text;
  (void)database;
  text.setAttachment(QyDbMText::kBottomLeft);
  text.setLocation(QyGePoint3d(0, 0, 0));
  text.setContents(contents.GetString());
  text.setRotation(rotation);
  text.setTextHeight(height);
  // Width 0 switches word wrapping off, so the measured width is that of the whole line;
  // DimBlockAddText uses the same setting.
  text.setWidth(0);
  if (!style.isNull()) text.setTextStyle(style);
  text.reCompute();
  QyDbExtents extents;
  if (text.getGeomExtents(extents) != Qycore::eOk) return false;
  width = extents.maxPoint().x - extents.minPoint().x;
  boxHeight = extents.maxPoint().y - extents.minPoint().y;
  return true;
}

bool MakeDimensions::MeasureText(const CString& contents, double height, double rotation,
                                 const QyDbObjectId& style, double& width,
                                 double& boxHeight) const {
  // A replacement filler can only be asked to measure if it is itself a KvDimensionBuilder; for
  // another kind the API's own builder does the measuring.
  const auto* inUse = dynamic_cast<const KvDimensionBuilder*>(&KvDimensionBuilder::InUse());
  const KvDimensionBuilder& measure = inUse != nullptr ? *inUse : KvDimensionBuilder::Get();
  return measure.MeasureText(contents, height, rotation, style, m_database, width, boxHeight);
}

MakeDimensions::MakeDimensions() : m_layer(_T("0")) {}

MakeDimensions::~MakeDimensions() {
  delete m_data;
  if (m_block != nullptr) m_block->close();
}

// Runs one whole build and releases what it opened. The result is that of Drive, while the closing
// steps run whether it succeeded or not, and the block id is handed out in both cases.
int MakeDimensions::Build(QyDbObjectId& out, const QyDbObjectId& block, QyDbDatabase* database,
                          QyDbDimension* dimension) {
  m_database = database;
  m_dimension = dimension;
  m_blockId = block;
  const int result = Drive();
  // Drive allocates a new description without freeing an earlier one, so it has to go here.
  // Setting the pointer to null also keeps the destructor from deleting it a second time.
  delete m_data;
  m_data = nullptr;
  m_table.codeIndex().clear();
  // The block is open only if some step of the build asked for it. With a null dimension Drive
  // returns before that point, which is why the dimension can be used below without a check.
  if (m_block != nullptr) {
    // A dimension marked to always show its line weight passes the mark and its weight on to
    // every entity of its block (desktop family).
    if constexpr (!kv::kServerFamily) {
      if (dimension->isAlwaysShowLineWeight()) {
        QyDbBlockTableRecordIterator* walk = nullptr;
        m_block->newIterator(walk, true, true);
        for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
          QyDbEntity* entity = nullptr;
          // The entities can be opened for write because the operations that append them also
          // close them. One that cannot be opened is passed over, and the loop still steps on.
          if (walk->getEntity(entity, QyDb::kForWrite) != Qycore::eOk || entity == nullptr)
            continue;
          entity->setAlwaysShowLineWeight(true);
          entity->setLineWeight(dimension->lineWeight());
          entity->close();
        }
        delete walk;
      }
    }
    m_block->close();
    m_block = nullptr;
  }
  out = m_blockId;
  return result;
}

// Settles the text style as either a name with a null id or an id with the name read from its
// record. It needs the loaded table, so it runs after LoadDimensionVariables, and before the
// layout uses the row.
void MakeDimensions::ResolveTextStyle() {
  DimVarRow& row = m_table[kDIMTXSTY];
  if (!row.textValue.IsEmpty() && m_database != nullptr) {
    QyDbSymbolTable* styles = nullptr;
    bool exists = false;
    if (m_database->getTextStyleTable(styles, QyDb::kForRead) == Qycore::eOk && styles != nullptr) {
      exists = styles->has(row.textValue.GetString());
      styles->close();
    }
    if (exists) {
      // The name exists in the table, so it alone is kept; DimBlockAddText looks a style up by
      // name when the id is null.
      row.id = QyDbObjectId();
      return;
    }
  }
  // Without a usable name the dimension's own style comes next, then the database's current one.
  // The old name is cleared before the record is opened, so a record that cannot be read leaves an
  // empty name and not one that was not found.
  QyDbObjectId id = m_dimension->textStyle();
  if (id.isNull() && m_database != nullptr) id = m_database->textstyle();
  row.id = id;
  row.textValue.Empty();
  if (id.isNull()) return;
  QyDbObjectPointer<QyDbTextStyleTableRecord> style(id, QyDb::kForRead);
  const TCHAR* name = nullptr;
  if (style.openStatus() == Qycore::eOk && style->getName(name) == Qycore::eOk && name != nullptr)
    row.textValue = name;
}

// Copies the dimension into the neutral description that the layout works on. The table must be
// loaded first, because the tolerance text height at the end is computed from it.
void MakeDimensions::Describe() {
  DimensionData& d = *m_data;
  QyDbDimension* dim = m_dimension;
  d.normal = dim->normal();
  d.horizontalRotation = dim->horizontalRotation();
  d.layerName = dim->layerEx();
  d.dimensionText = dim->dimensionText();
  d.textPosition = dim->textPosition();
  d.blockPosition = dim->dimBlockPosition();
  d.textRotation = dim->textRotation();
  d.lineWeight = static_cast<int32_t>(dim->lineWeight());
  int kind = -1;
  // The first cast that succeeds decides the kind. The point fields are shared and change meaning
  // with it: defPoint is the dimension-line point of a linear dimension, the arc point of a
  // three-point angular one and the center of a radial one.
  if (auto* r = QyDbRotatedDimension::cast(dim)) {
    kind = kRotated;
    d.defPoint = r->dimLinePoint();
    d.xLine1Point = r->xLine1Point();
    d.xLine2Point = r->xLine2Point();
    d.rotation = r->rotation();
    d.obliqueAngle = r->oblique();
  } else if (auto* a = QyDbAlignedDimension::cast(dim)) {
    kind = kAligned;
    d.defPoint = a->dimLinePoint();
    d.xLine1Point = a->xLine1Point();
    d.xLine2Point = a->xLine2Point();
    d.obliqueAngle = a->oblique();
  } else if (auto* t = QyDb3PointAngularDimension::cast(dim)) {
    kind = kThreePoint;
    d.defPoint = t->arcPoint();
    d.xLine1Point = t->xLine1Point();
    d.xLine2Point = t->xLine2Point();
    d.chordPoint = t->centerPoint();
  } else if (auto* l = QyDb2LineAngularDimension::cast(dim)) {
    kind = kTwoLine;
    // The four line ends are stored twice, spread over the general point fields and again in
    // angularPoints, there as start and end of the first line followed by start and end of the
    // second.
    d.defPoint = l->xLine2End();
    d.xLine1Point = l->xLine1Start();
    d.xLine2Point = l->xLine1End();
    d.chordPoint = l->xLine2Start();
    d.arcPoint = l->arcPoint();
    d.angularPoints[0] = l->xLine1Start();
    d.angularPoints[1] = l->xLine1End();
    d.angularPoints[2] = l->xLine2Start();
    d.angularPoints[3] = l->xLine2End();
  } else if (auto* m = QyDbDiametricDimension::cast(dim)) {
    kind = kDiametric;
    const QyGePoint3d c = m->chordPoint(), f = m->farChordPoint();
    d.defPoint = f;
    // A diametric dimension has two chord points and no center, so the center is taken halfway
    // between them: (0,0) and (10,0) give (5,0) and a radius of 5.
    if (m_firstBuild != 0)
      d.xLine1Point = QyGePoint3d((c.x + f.x) / 2, (c.y + f.y) / 2, (c.z + f.z) / 2);
    d.chordPoint = c;
    d.radius = c.distanceTo(f) / 2;
    d.leaderLength = m->leaderLength();
    d.extArcStartAngle = m->extArcStartAngle();
    d.extArcEndAngle = m->extArcEndAngle();
  } else if (auto* rr = QyDbRadialDimension::cast(dim)) {
    kind = kRadial;
    d.defPoint = rr->center();
    if (m_firstBuild != 0) d.xLine1Point = rr->center();
    d.chordPoint = rr->chordPoint();
    d.radius = rr->center().distanceTo(rr->chordPoint());
    d.leaderLength = rr->leaderLength();
    d.extArcStartAngle = rr->extArcStartAngle();
    d.extArcEndAngle = rr->extArcEndAngle();
  } else if (auto* o = QyDbOrdinateDimension::cast(dim)) {
    kind = 6;
    d.defPoint = o->origin();
    d.xLine1Point = o->definingPoint();
    d.xLine2Point = o->leaderEndPoint();
    if (o->isUsingXAxis()) d.typeFlags |= 64;
  }
  // Point 14 of the radial kinds is the text position.
  if (kind == kDiametric || kind == kRadial) d.xLine2Point = d.textPosition;
  // The low bits carry the kind and 0x20 says that one was found. A three-point angular dimension
  // adds 5 | 0x20 = 37, and 37 & 7 gives 5 again in Drive. When no cast matched, kind is still -1
  // and the bit is not set.
  if (kind >= 0) d.typeFlags |= kind | 0x20;
  if (!dim->isUsingDefaultTextPosition()) d.typeFlags |= 0x80;
  // The layout gets the rotation with the horizontal rotation added and a full turn taken off.
  // With 0.5 and 1.0 this is 1.5 - 6.2832 = -4.7832. Drive reverses it before writing a new
  // dimension back, so both formulas must change together.
  if (kind == kRotated && std::fabs(d.horizontalRotation) > 1e-7)
    d.rotation = d.horizontalRotation + d.rotation - 2 * std::numbers::pi;
  d.textRotated = kind != kRotated && std::fabs(d.textRotation) > 1e-10 ? 1 : 0;
  d.textHeightOverride = 0;
  // DIMTFAC is a factor on the scaled text height: DIMTXT 2.5, DIMSCALE 2 and DIMTFAC 0.5 give
  // 2.5.
  d.toleranceTextHeight = m_table.Real(kDIMTXT) * m_table.Real(kDIMSCALE) * m_table.Real(kDIMTFAC);
}

// Runs the steps in their required order: table, text style, description, then the layout for the
// kind. The later steps read what the earlier ones filled in.
int MakeDimensions::Drive() {
  m_table.Init();
  m_data = new DimensionData();
  m_layer = _T("0");
  if (m_dimension == nullptr) return KvRb::kError;
  LoadDimensionVariables(m_dimension, m_table, m_database);
  ResolveTextStyle();
  Describe();
  DimensionData& d = *m_data;
  QyDbDimension* dim = m_dimension;
  const bool isNew = dim->isNewObject();
  const int kind = d.typeFlags & 7;
  // No kind was recognised, so nothing is laid out, and this counts as a normal result.
  if ((d.typeFlags & 0x20) == 0) return KvRb::kNormal;
  switch (kind) {
    case kRotated:
    case kAligned: {
      d.builderSwitch = 1;
      if (LayOutLinearDimension(*this, d, m_firstBuild, m_table, m_database) == 0)
        return KvRb::kError;
      // The layout works on the description, not on the dimension. Only a new dimension takes the
      // points, text and angles back from it; an existing one keeps what it has stored.
      if (isNew) {
        dim->setDimensionText(d.dimensionText.GetString());
        dim->setTextPosition(d.textPosition);
        // Takes the horizontal rotation out again under the same condition Describe used to add
        // it: -4.7832 - 0.5 + 6.2832 = 1.0. Without this the stored rotation would include it.
        if (std::fabs(d.horizontalRotation) > 1e-7 && kind == kRotated)
          d.rotation = d.rotation - d.horizontalRotation + 2 * std::numbers::pi;
        if (auto* r = QyDbRotatedDimension::cast(dim)) {
          r->setDimLinePoint(d.defPoint);
          r->setXLine1Point(d.xLine1Point);
          r->setXLine2Point(d.xLine2Point);
          r->setOblique(d.obliqueAngle);
          r->setRotation(d.rotation);
        } else if (auto* a = QyDbAlignedDimension::cast(dim)) {
          a->setDimLinePoint(d.defPoint);
          a->setXLine1Point(d.xLine1Point);
          a->setXLine2Point(d.xLine2Point);
          a->setOblique(d.obliqueAngle);
        }
      }
      break;
    }
    case kTwoLine:
    case kThreePoint: {
      d.builderSwitch = 1;
      if (MakeAngular() == 0) return 0;
      d.mark = d.mark != 0 ? (m_firstBuild == 0 ? 1 : 0) : (m_firstBuild == 0 ? 1 : 0);
      if (isNew) {
        dim->setDimensionText(d.dimensionText.GetString());
        dim->setTextPosition(d.textPosition);
      }
      break;
    }
    case kDiametric:
    case kRadial: {
      if (MakeRadial() == 0) return 0;
      d.mark = d.mark != 0 ? (m_firstBuild == 0 ? 1 : 0) : (m_firstBuild == 0 ? 1 : 0);
      // The chord point goes back to a radial dimension on each successful build, the center and
      // leader length only to a new one. The return below skips the rotations written after the
      // switch.
      if (auto* r = QyDbRadialDimension::cast(dim)) {
        if (isNew) {
          r->setCenter(d.defPoint);
          r->setLeaderLength(d.leaderLength);
        }
        r->setChordPoint(d.chordPoint);
      }
      return KvRb::kNormal;
    }
    default:
      return KvRb::kNormal;
  }
  if (isNew) {
    dim->setHorizontalRotation(d.horizontalRotation);
    dim->setTextRotation(d.textRotation);
  }
  return KvRb::kNormal;
}

// Opens the block for write on first use and keeps it open, so all append operations of a build
// share one open record. Build or the destructor closes it. An object that is no block record is
// closed at once and gives null.
QyDbBlockTableRecord* MakeDimensions::Block() {
  if (m_block != nullptr) return m_block;
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, m_blockId, QyDb::kForWrite) != Qycore::eOk) return nullptr;
  m_block = QyDbBlockTableRecord::cast(object);
  if (m_block == nullptr) object->close();
  return m_block;
}

// Takes over the entity: it is deleted if it cannot be appended and closed if it can, so the
// caller must not touch the pointer afterwards.
int MakeDimensions::Append(QyDbEntity* entity, const TCHAR* layer) {
  QyDbBlockTableRecord* block = Block();
  if (block == nullptr || block->appendAcDbEntity(entity) != Qycore::eOk) {
    delete entity;
    return KvRb::kError;
  }
  // The layer is set after the append, when the entity belongs to the block's database. No layer,
  // or one that cannot be set, leads to the builder's own layer.
  if (layer == nullptr || entity->setLayer(layer) != Qycore::eOk)
    entity->setLayer(m_layer.GetString());
  entity->close();
  return KvRb::kNormal;
}

// Creates the layer if the block's database lacks it. Failures are not reported; the entity then
// ends up on the builder's layer through the fallback in Append.
void MakeDimensions::EnsureLayer(const TCHAR* name) {
  QyDbBlockTableRecord* block = Block();
  QyDbDatabase* database = block != nullptr ? block->database() : nullptr;
  if (database == nullptr) return;
  QyDbSymbolTable* layers = nullptr;
  if (database->getLayerTable(layers, QyDb::kForRead) != Qycore::eOk || layers == nullptr) return;
  const bool exists = layers->has(name);
  // The table has to be closed before it is opened for write, since an object still open for
  // reading cannot be. Write access is asked for only when the layer is missing.
  layers->close();
  if (exists || database->getLayerTable(layers, QyDb::kForWrite) != Qycore::eOk ||
      layers == nullptr)
    return;
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(name);
  QyDbObjectId id;
  // Once added, the record belongs to the table and is only closed; a rejected one still belongs
  // to this method and is deleted.
  if (layers->add(id, layer) == Qycore::eOk)
    layer->close();
  else
    delete layer;
  layers->close();
}

int MakeDimensions::DimBlockAddLine(const QyGePoint3d& start, const QyGePoint3d& end, int color,
                                    int lineWeight) {
  auto* line = new QyDbLine(start, end);
  line->setColorIndex(static_cast<uint16_t>(color));
  line->setLineWeight(static_cast<QyDb::LineWeight>(lineWeight));
  return Append(line);
}

int MakeDimensions::DimBlockAddPoint(const QyGePoint3d& position, int color, int lineWeight,
                                     const TCHAR* layer) {
  auto* point = new QyDbPoint(position);
  point->setColorIndex(static_cast<uint16_t>(color));
  point->setLineWeight(static_cast<QyDb::LineWeight>(lineWeight));
  // The layer must exist before Append sets it by name, otherwise the point would fall back to the
  // builder's layer.
  if (layer != nullptr) EnsureLayer(layer);
  return Append(point, layer);
}

int MakeDimensions::DimBlockAddText(const QyGePoint3d& location, const CString& contents,
                                    double height, double rotation, const QyDbObjectId& style,
                                    const CString& styleName, int color, int lineWeight) {
  QyDbBlockTableRecord* block = Block();
  if (block == nullptr) return KvRb::kError;
  if (block->database() == nullptr) return 60535;
  auto* text = new QyDbMText();
  text->setLineWeight(static_cast<QyDb::LineWeight>(lineWeight));
  text->setLocation(location);
  text->setTextHeight(height);
  text->setContents(contents.GetString());
  text->setRotation(rotation);
  text->setWidth(0);
  // With this attachment the location is the middle of the text, so callers pass the center and
  // not a corner.
  text->setAttachment(QyDbMText::kMiddleCenter);
  QyDbObjectId styleId = style;
  // A given id takes precedence over the name. If neither leads to a style, none is set and the
  // text keeps the one it was created with.
  if (styleId.isNull() && !styleName.IsEmpty()) {
    QyDbSymbolTable* styles = nullptr;
    if (block->database()->getTextStyleTable(styles, QyDb::kForRead) == Qycore::eOk &&
        styles != nullptr) {
      styles->getAt(styleName.GetString(), styleId);
      styles->close();
    }
  }
  if (!styleId.isNull()) text->setTextStyle(styleId);
  if (block->appendAcDbEntity(text) != Qycore::eOk) {
    delete text;
    return KvRb::kError;
  }
  text->setLayer(m_layer.GetString());
  text->setColorIndex(static_cast<uint16_t>(color));
  text->close();
  return KvRb::kNormal;
}

// Expects the corners in the order a solid uses, with p3 diagonally opposite p0, for example
// (0,0), (4,0), (0,2), (4,2). Corners listed around the outline would turn two sides into
// diagonals. Lines added before a failure stay in the block.
int MakeDimensions::DimBlockAddQuadOutline(const QyGePoint3d& p0, const QyGePoint3d& p1,
                                           const QyGePoint3d& p2, const QyGePoint3d& p3, int color,
                                           int lineWeight) {
  const QyGePoint3d* pairs[4][2] = {{&p0, &p1}, {&p0, &p2}, {&p1, &p3}, {&p2, &p3}};
  for (auto& pair : pairs)
    if (DimBlockAddLine(*pair[0], *pair[1], color, lineWeight) != KvRb::kNormal)
      return KvRb::kError;
  return KvRb::kNormal;
}

// Draws the first form that applies: the named block if it exists, a tick if DIMTSZ is not zero,
// nothing if a name was given but not found, and otherwise a filled triangle. The angle matters
// only to the block reference, and flip only to the tick and the triangle.
int MakeDimensions::DimBlockAddArrowhead(const QyGePoint3d& localTip, const CString& name,
                                         const QyGePoint3d& origin, const QyGeVector3d& u,
                                         double angle, bool flip) {
  // n is u turned a quarter left, and both span the local frame, so u must have length 1 or
  // offsets are stretched. With u = (0,1) and origin (10,10), the local point (2,1) becomes
  // (9,12).
  const QyGeVector3d n(-u.y, u.x, 0);
  auto world = [&](double x, double y) {
    return QyGePoint3d(origin.x + x * u.x + y * n.x, origin.y + x * u.y + y * n.y, origin.z);
  };
  const QyGePoint3d tip = world(localTip.x, localTip.y);
  CString upper = name;
  upper.MakeUpper();
  const int color = m_table.Int(kDIMCLRD);
  const int weight = m_table.Int(kDIMLWD);
  const double size = m_table.Real(kDIMASZ) * m_table.Real(kDIMSCALE);
  QyDbBlockTableRecord* block = Block();
  if (block == nullptr) return KvRb::kError;
  QyDbDatabase* database = block->database();
  QyDbObjectId arrow;
  if (!upper.IsEmpty() && database != nullptr) {
    QyDbSymbolTable* blocks = nullptr;
    if (database->getBlockTable(blocks, QyDb::kForRead) == Qycore::eOk && blocks != nullptr) {
      blocks->getAt(upper.GetString(), arrow);
      blocks->close();
    }
  }
  if (!arrow.isNull()) {
    auto* reference = new QyDbBlockReference(tip, arrow);
    // The block is scaled by the full arrow size, so its geometry counts as drawn for a size of 1.
    reference->setScaleFactors(QyGeScale3d(size, size, size));
    reference->setRotation(angle);
    reference->setColorIndex(static_cast<uint16_t>(color));
    reference->setLineWeight(static_cast<QyDb::LineWeight>(weight));
    return Append(reference);
  }
  const double tick = m_table.Real(kDIMTSZ) * m_table.Real(kDIMSCALE) * (flip ? -1 : 1);
  // The tick runs through the tip at 45 degrees to u, reaching the tick size to each side along
  // both axes. A flip merely swaps its ends.
  if (std::fabs(m_table.Real(kDIMTSZ)) > 1e-11) {
    return DimBlockAddLine(world(localTip.x + tick, localTip.y + tick),
                           world(localTip.x - tick, localTip.y - tick), color, weight);
  }
  if (!upper.IsEmpty()) return KvRb::kNormal;
  const double h = size * (flip ? -1 : 1);
  const double x = localTip.x, y = localTip.y;
  // The last two corners coincide, which makes the solid a triangle. Its half width is a sixth of
  // its length: size 3 puts the base 3 from the tip, reaching 0.5 to each side. A flip puts the
  // base on the other side of the tip.
  auto* solid =
      new QyDbSolid(world(x, y), world(x + h, y - h * 0.1666666666667),
                    world(x + h, y + h * 0.1666666666667), world(x + h, y + h * 0.1666666666667));
  solid->setColorIndex(static_cast<uint16_t>(color));
  solid->setLineWeight(static_cast<QyDb::LineWeight>(CurrentLineWeight(m_database)));
  return Append(solid);
}
