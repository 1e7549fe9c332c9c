/*
 * Turns the drawing calls of a kit entity into QyDb entities kept as the graphics of a proxy. The
 * traits object holds the current colour, layer and linetype, and the geometry object builds an
 * entity for each primitive and passes it to addEntity. There the traits of that moment and the
 * pushed transforms are applied before the piece goes to the proxy, so traits and transforms must
 * be set before the primitive they are meant for. Text styles are made in the proxy's database and
 * remembered by the converter.
 */
#include "dwgbridge/creators/ReadProxEntityOdGi.h"

#include <cmath>
#include <cstdio>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorText.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/tables/KvOptTextStyleTable.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/CodePage.h"
#include "platform/win/KvFamily.h"

using KvGe::ToQy;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The server family keeps no code page of its own: its texts are in the process's one.
UINT AppCodePage() {
  unsigned int codePage = CP_ACP;
  if constexpr (!kv::kServerFamily) codePage = Kv::GetAppCodePage();
  // CP_ACP only stands for the system's code page; GetACP gives its real number.
  return codePage == CP_ACP ? GetACP() : codePage;
}

QyGeVector3d ZAxis() { return QyGeVector3d(0, 0, 1); }

// The centre of the circle through three points of the XY plane; false when they lie on a
// line.
bool CentreThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, double& x,
                   double& y) {
  // Four times the signed area of the triangle, so it is zero for points on a line. For (1,0),
  // (0,1), (-1,0) it is 4 and the centre comes out as (0,0). On false, x and y are left untouched.
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-300) return false;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  x = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
  y = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
  return true;
}

// Only x and y are taken from the points. The caller owns the new polyline until addEntity takes
// it.
QyDbPolyline* PolylineThrough(std::size_t count, const OdGePoint3d* points, bool closed) {
  auto* polyline = new QyDbPolyline(QyDbPolyline::kLwPolyline);
  for (std::size_t i = 0; i < count; ++i)
    polyline->addVertexAt(static_cast<unsigned>(i), QyGePoint2d(points[i].x, points[i].y));
  polyline->setClosed(closed);
  return polyline;
}

// Everything the style table record is made from, as one key.
std::string StyleKey(const OdGiTextStyle& s) {
  // Seventeen significant digits tell any two different doubles apart, so styles that differ
  // slightly in size or angle do not share a key.
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "%.17g|%.17g|%.17g|%d%d%d|%d%d|%d|%d", s.textSize,
                s.xScale, s.obliquingAngle, s.vertical, s.upsideDown, s.backwards, s.bold, s.italic,
                s.charset, s.pitchAndFamily);
  return std::string(numbers) + "|" + s.fileName.utf8() + "|" + s.bigFontFileName.utf8() + "|" +
         s.typeface.utf8();
}

}  // namespace

void ReadProxEntityOdGiSubEntityTraits::setColor(uint16_t colorIndex) {
  m_color.setColorIndex(colorIndex);
}

void ReadProxEntityOdGiSubEntityTraits::setTrueColor(uint32_t colorWord) {
  m_color.setColor(colorWord);
}

void ReadProxEntityOdGiSubEntityTraits::setLayer(OdDbObjectId layerId) {
  m_layer = m_converter->findLayerOd2Qy(layerId);
}

void ReadProxEntityOdGiSubEntityTraits::setLineType(OdDbObjectId linetypeId) {
  if (linetypeId.isNull()) return;
  const QyDbObjectId found = m_converter->findLinetypeOd2Qy(linetypeId);
  if (!found.isNull()) m_linetype = found;
}

// The traits are held by reference, so what the kit sets later is seen by the next primitive; they
// must outlive this object.
ReadProxEntityOdGiWorldGeometry::ReadProxEntityOdGiWorldGeometry(
    QyDbProxyEntity* proxy, ReadProxEntityOdGiSubEntityTraits& traits, KvOptDatabase* converter)
    : m_proxy(proxy), m_traits(traits), m_converter(converter) {}

void ReadProxEntityOdGiWorldGeometry::circle(const OdGePoint3d& center, double radius,
                                             const OdGeVector3d&) {
  addEntity(new QyDbCircle(ToQy(center), ZAxis(), radius));
}

void ReadProxEntityOdGiWorldGeometry::circle(const OdGePoint3d& p1, const OdGePoint3d& p2,
                                             const OdGePoint3d& p3) {
  double x = 0, y = 0;
  // Points on a line give no circle, and nothing is drawn.
  if (!CentreThrough(p1, p2, p3, x, y)) return;
  addEntity(new QyDbCircle(QyGePoint3d(x, y, p1.z), ZAxis(), std::hypot(p1.x - x, p1.y - y)));
}

void ReadProxEntityOdGiWorldGeometry::circularArc(const OdGePoint3d& center, double radius,
                                                  const OdGeVector3d&,
                                                  const OdGeVector3d& startVector,
                                                  double sweepAngle, int) {
  // The end angle may pass a full turn: a start vector (0,-1) gives 3π/2, and a sweep of π then
  // ends at 5π/2.
  const double start = AngleOf(startVector);
  addEntity(new QyDbArc(ToQy(center), radius, start, start + sweepAngle));
}

void ReadProxEntityOdGiWorldGeometry::circularArc(const OdGePoint3d& start,
                                                  const OdGePoint3d& point, const OdGePoint3d& end,
                                                  int) {
  double x = 0, y = 0;
  if (!CentreThrough(start, point, end, x, y)) return;
  double from = std::atan2(start.y - y, start.x - x), to = std::atan2(end.y - y, end.x - x);
  // A clockwise arc is the same arc run counter-clockwise from its end.
  const double turn =
      (point.x - start.x) * (end.y - point.y) - (point.y - start.y) * (end.x - point.x);
  // turn is the cross product of the two chords, positive for a left turn. Start (1,0), point
  // (0,1), end (-1,0) gives 2 and keeps 0 to π; the same points in reverse give -2, and the swap
  // leads to 0 to π again.
  if (turn < 0) std::swap(from, to);
  // atan2 gives angles from -π to π; both are brought to 0 up to 2π. The end may still be smaller
  // than the start when the arc crosses the X axis.
  if (from < 0) from += kTwoPi;
  if (to < 0) to += kTwoPi;
  addEntity(new QyDbArc(QyGePoint3d(x, y, 0), std::hypot(start.x - x, start.y - y), from, to));
}

void ReadProxEntityOdGiWorldGeometry::polyline(std::size_t count, const OdGePoint3d* points,
                                               const OdGeVector3d*) {
  addEntity(PolylineThrough(count, points, false));
}

void ReadProxEntityOdGiWorldGeometry::polygon(std::size_t count, const OdGePoint3d* points) {
  addEntity(PolylineThrough(count, points, true));
}

// The list holds, for each face, a vertex count and then that many vertex indices.
// {4,0,1,2,3,-3,4,5,6} is a face of four and one of three: at goes from 0 to 5 to 9. A malformed
// list ends the walk, and the faces already added stay.
void ReadProxEntityOdGiWorldGeometry::shell(std::size_t vertexCount, const OdGePoint3d* vertices,
                                            std::size_t faceListSize, const int32_t* faceList) {
  for (std::size_t at = 0; at < faceListSize;) {
    const int32_t count = faceList[at];
    // The sign is dropped in unsigned arithmetic, because negating the smallest int32_t as a
    // signed value would overflow.
    const std::size_t n = count < 0 ? 0u - static_cast<std::size_t>(count) : count;
    // at is below faceListSize here, so the subtraction cannot wrap; comparing at + n with the
    // size could.
    if (n > faceListSize - at - 1) return;
    QyArray<QyGePoint2d> points;
    QyArray<double> bulges;
    for (std::size_t k = 1; k <= n; ++k) {
      const int32_t index = faceList[at + k];
      // Checked before the hatch is created, so a bad index leaves neither a partial face nor an
      // entity to free.
      if (index < 0 || static_cast<std::size_t>(index) >= vertexCount) return;
      points.append(QyGePoint2d(vertices[index].x, vertices[index].y));
      // A zero bulge makes a straight edge; the bulges run parallel to the points, one for each.
      bulges.append(0.0);
    }
    // Moves on by at least one even for a count of zero, so the loop ends.
    at += 1 + n;
    auto* hatch = new QyDbHatch();
    hatch->setHatchStyle(QyDbHatch::kNormal);
    hatch->setHatchObjectType(QyDbHatch::kHatchObject);
    hatch->setPatternScale(1.0);
    hatch->setPattern(QyDbHatch::kPreDefined, _T("SOLID"));
    hatch->appendLoop(2, points, bulges);
    addEntity(hatch);
  }
}

void ReadProxEntityOdGiWorldGeometry::pushModelTransform(const double (&matrix)[16]) {
  QyGeMatrix3d m;
  // The sixteen numbers come row by row: matrix[7] lands in row 1, column 3.
  for (unsigned row = 0; row < 4; ++row)
    for (unsigned column = 0; column < 4; ++column) m(row, column) = matrix[row * 4 + column];
  m_transforms.push_back(m);
}

void ReadProxEntityOdGiWorldGeometry::popModelTransform() {
  // A pop without a matching push is ignored, since pop_back on an empty vector is undefined.
  if (!m_transforms.empty()) m_transforms.pop_back();
}

double ReadProxEntityOdGiWorldGeometry::AngleOf(const OdGeVector3d& direction) {
  double angle = std::atan2(direction.y, direction.x);
  // Shifts atan2's negative half up by a turn: (0,-1) gives -π/2 and returns 3π/2.
  if (angle < 0) angle += kTwoPi;
  return angle;
}

// This call carries no style, so the text keeps the one a new QyDbText has; the width is not used.
void ReadProxEntityOdGiWorldGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                           const OdGeVector3d& direction, double height, double,
                                           double oblique, const OdString& message) {
  auto* text = new QyDbText();
  // Text a drawing held in its code page is read in the application's.
  text->setTextString(CreatorText::TextOd2Kv(message));
  text->setPosition(ToQy(position));
  text->setAlignmentPoint(ToQy(position));
  text->setRotation(AngleOf(direction));
  text->setNormal(ToQy(normal));
  text->setHeight(height);
  text->setOblique(oblique);
  addEntity(text);
}

// Undoes a widening done in the wrong code page. With the thread at 1252 and the application at
// 936, the characters U+00C4 U+00E3 go back to the bytes C4 E3, which read in 936 are one Chinese
// character. CP_THREAD_ACP follows the thread's locale, so that locale must be the one the text
// was widened under.
CString ReadProxEntityOdGiWorldGeometry::CollectText(const wchar_t* message, int32_t length,
                                                     int32_t limit) {
  std::wstring collected;
  const int32_t most = length < 0 ? limit : length;
  for (int32_t i = 0; message != nullptr && i < most && message[i] != 0; ++i)
    collected += message[i];
  BOOL lost = FALSE;
  std::string bytes(collected.size() * 4 + 1, '\0');
  const int written = collected.empty()
                          ? 0
                          : WideCharToMultiByte(CP_THREAD_ACP, 0, collected.data(),
                                                static_cast<int>(collected.size()), bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, &lost);
  // lost is set when a character had no byte form and was replaced; a zero count for a non-empty
  // text means the conversion failed. Either way the characters are returned as they came, because
  // the bytes no longer carry them all.
  if (lost || (written == 0 && !collected.empty()))
    return KvOdText::ToCString(OdString(collected.c_str()));
  bytes.resize(static_cast<std::size_t>(written));
  return KvOdText::ToCString(OdString(WinMultiByteToWide(bytes, AppCodePage()).c_str()));
}

void ReadProxEntityOdGiWorldGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                           const OdGeVector3d& direction, const wchar_t* message,
                                           int32_t length, bool, const OdGiTextStyle* style) {
  // Height, width factor, slant and font all come from the style, so without one nothing is drawn.
  if (style == nullptr) return;
  auto* text = new QyDbText();
  // The limit of 200 counts only for a negative length, where the text runs to its terminating
  // zero.
  text->setTextString(CollectText(message, length, 200));
  text->setPosition(ToQy(position));
  text->setAlignmentPoint(ToQy(position));
  text->setRotation(AngleOf(direction));
  text->setNormal(ToQy(normal));
  text->setHeight(style->textSize);
  text->setWidthFactor(style->xScale);
  text->setOblique(style->obliquingAngle);
  const QyDbObjectId textStyle = textStyleFor(*style);
  // When no style could be made, the text is still added under its default one.
  if (!textStyle.isNull()) text->setTextStyle(textStyle);
  addEntity(text);
}

// A style is remembered only once it is complete; after a failure the next text with that style
// tries again.
QyDbObjectId ReadProxEntityOdGiWorldGeometry::textStyleFor(const OdGiTextStyle& style) {
  const std::string key = StyleKey(style);
  auto& made = m_converter->proxyTextStyles();
  if (auto found = made.find(key); found != made.end()) return found->second;
  QyDbDatabase* database = m_proxy != nullptr ? m_proxy->database() : nullptr;
  QyDbSymbolTable* table = nullptr;
  if (database == nullptr || database->getTextStyleTable(table, QyDb::kForWrite) != Qycore::eOk ||
      table == nullptr)
    return QyDbObjectId();
  auto* record = new QyDbTextStyleTableRecord();
  if (table->add(record) != Qycore::eOk) {
    // Until add succeeds the record belongs to this function and is deleted; afterwards it belongs
    // to the table and is closed instead.
    delete record;
    table->close();
    return QyDbObjectId();
  }
  record->setIsShapeFile(false);
  record->setIsVertical(style.vertical);
  record->setTextSize(style.textSize);
  record->setXScale(style.xScale);
  record->setObliquingAngle(style.obliquingAngle);
  // The two flags combine: a style both upside down and backwards gives 6.
  unsigned char bits = 0;
  if (style.upsideDown) bits |= 4;
  if (style.backwards) bits |= 2;
  record->setFlagBits(bits);
  if (style.isShxFont()) {
    const CString file = KvOdText::ToCString(style.fileName);
    const CString bigFont = KvOdText::ToCString(style.bigFontFileName);
    // The second argument tells the main font, 0, from the big font, 1.
    LoadTextStyleShxFile(file, 0, m_converter);
    LoadTextStyleShxFile(bigFont, 1, m_converter);
    record->setFileName(file);
    record->setBigFontFileName(bigFont);
  } else {
    record->setFont(KvOdText::ToCString(style.typeface), style.bold, style.italic, style.charset,
                    style.pitchAndFamily);
  }
  const QyDbObjectId id = record->objectId();
  record->close();
  table->close();
  made.emplace(key, id);
  return id;
}

void ReadProxEntityOdGiWorldGeometry::applyTraits(QyDbEntity* entity) const {
  entity->setColor(m_traits.m_color, true);
  if (!m_traits.m_linetype.isNull()) {
    entity->setLinetype(m_traits.m_linetype, true);
    // The scale goes along with a linetype only; without one the entity keeps its own scale.
    entity->setLinetypeScale(m_traits.m_linetypeScale, true);
  }
  if (!m_traits.m_layer.isNull()) entity->setLayer(m_traits.m_layer, true);
}

// Takes ownership of the entity: with no database to put it in, it is deleted here.
void ReadProxEntityOdGiWorldGeometry::addToProxy(QyDbEntity* entity) {
  QyDbDatabase* database = m_proxy != nullptr ? m_proxy->database() : nullptr;
  if (database == nullptr) {
    delete entity;
    return;
  }
  // Has to live until the piece has been added, so that the handle is given out while it is in
  // force.
  KvSetAllocTempObjectMaxHandle scope(database);
  EntityCreator::AddPieceToKvProxy(entity, m_proxy);
}

// Takes over the entity, so callers must not use the pointer afterwards. A null entity is ignored.
void ReadProxEntityOdGiWorldGeometry::addEntity(QyDbEntity* entity) {
  if (entity == nullptr) return;
  applyTraits(entity);
  if (!m_transforms.empty()) {
    // Multiplied in the order of pushing: A pushed first and B second give A * B. An empty stack
    // skips the step, as front() needs an element.
    QyGeMatrix3d product = m_transforms.front();
    for (std::size_t i = 1; i < m_transforms.size(); ++i) product = product * m_transforms[i];
    entity->transformBy(product);
  }
  addToProxy(entity);
}
