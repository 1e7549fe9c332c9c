/*
 * Turns a feature control frame into a proxy entity by letting the kit draw the frame into a
 * geometry collector. Before drawing, a dot is put in front of each symbol run, so that the
 * collector's text call can tell symbol codes from ordinary text. A recognised code becomes a
 * reference to a block that is looked up by name in the proxy's database and built from a small
 * table of lines, circles, arcs and letters when absent. The frame's own text is put back after
 * the drawing.
 */
#include "dwgbridge/creators/CreatorOdDbFcf.h"

#include <cmath>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbFcf.h"
#include "dwgbridge/values/KvColorConvert.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"

using KvGe::ToQy;

namespace {

constexpr double kPi = 3.141592653589793;

// One piece of a symbol block, in its unit box.
struct Piece {
  // The kind decides how a to d are read. Make is the only place that interprets them, so a new
  // kind needs a case there.
  enum Kind { kLine, kCircle, kArc, kText } kind;
  double a, b, c, d;  // line ends; circle and arc centre, radius (c) and arc end angle (d)
  const char* text;
};

Piece Line(double x1, double y1, double x2, double y2) {
  return {Piece::kLine, x1, y1, x2, y2, nullptr};
}
Piece Circle(double x, double y, double r) { return {Piece::kCircle, x, y, r, 0, nullptr}; }
// The end angle is pi and Make starts arcs at 0, so this is the upper half of the circle.
Piece HalfArc(double x, double y, double r) { return {Piece::kArc, x, y, r, kPi, nullptr}; }
Piece Letter(const char* text) { return {Piece::kText, 0.5, 0.5, 0, 0, text}; }

const std::vector<Piece>& Quadrilateral() {
  static const std::vector<Piece> pieces = {
      Line(0.09, 0.05, 0.74, 0.7), Line(0.59, 0.85, 0.88, 0.55), Line(0.88, 0.55, 1.13, 1.09),
      Line(1.13, 1.09, 0.59, 0.85)};
  return pieces;
}

// The contents of the eighteen symbol blocks; null for any other code.
const std::vector<Piece>* PiecesOf(const std::string& code) {
  // Built once, on the first call, and kept for the life of the program, so the pointers handed
  // out from it stay valid.
  static const std::vector<std::pair<std::string, std::vector<Piece>>> table = [] {
    // The entry ".t" is the shape of ".h" plus a second one about 0.76 further right, joined by a
    // base line: the shaft end at x 0.74 comes again at 1.5, and the corner at 1.13 at 1.89.
    std::vector<Piece> t = Quadrilateral();
    for (const Piece& p :
         {Line(0.09, 0.05, 0.85, 0.05), Line(0.85, 0.05, 1.5, 0.7), Line(1.35, 0.85, 1.65, 0.55),
          Line(1.65, 0.55, 1.89, 1.09), Line(1.89, 1.09, 1.35, 0.85)})
      t.push_back(p);
    return std::vector<std::pair<std::string, std::vector<Piece>>>{
        {".a", {Line(1.1, 0.8, 0, 0), Line(0, 0, 1.1, 0)}},
        {".b", {Line(0, 0, 1.5, 0), Line(0.75, 0, 0.75, 0.8)}},
        {".c",
         {Line(0.09, 0.02, 0.49, 0.92), Line(0.49, 0.92, 1.53, 0.92), Line(1.53, 0.92, 1.13, 0.02),
          Line(1.13, 0.02, 0.09, 0.02)}},
        {".d", {HalfArc(0.7899, 0.2212, 0.6992), Line(0.0907, 0.225, 1.4891, 0.225)}},
        {".e", {Circle(0.61, 0.55, 0.52)}},
        {".f", {Line(0.08, 0.03, 0.6, 1.1), Line(0.58, 0.03, 1.1, 1.1)}},
        {".g",
         {Line(0.09, 0.04, 0.69, 1.09), Line(0.88, 0.04, 1.48, 1.09), Circle(0.786, 0.568, 0.347)}},
        {".h", Quadrilateral()},
        {".i", {Line(0, 0.5, 1, 0.5), Line(0.2, 0.2, 0.8, 0.2), Line(0.2, 0.8, 0.8, 0.8)}},
        {".j", {Circle(0.5, 0.5, 0.4), Line(0.5, 1, 0.5, 0), Line(0, 0.5, 1, 0.5)}},
        {".k", {HalfArc(0.7899, 0.2212, 0.6992)}},
        {".l", {Circle(0.5, 0.5, 0.55), Letter("L")}},
        {".m", {Circle(0.5, 0.5, 0.55), Letter("M")}},
        {".n", {Circle(0.5, 0.5, 0.4), Line(0, 0, 1, 1)}},
        {".r", {Circle(0.5, 0.5, 0.55), Circle(0.5, 0.5, 0.35)}},
        {".s", {Circle(0.5, 0.5, 0.55), Letter("S")}},
        {".t", t},
        {".u", {Line(0.08, 0.57, 1.48, 0.57)}},
    };
  }();
  // The whole text must equal the code: ".a" matches, while "a" or ".a " gives null and is drawn
  // as text.
  for (const auto& [name, pieces] : table)
    if (name == code) return &pieces;
  return nullptr;
}

// The caller owns the new entity until a block record accepts it.
QyDbEntity* Make(const Piece& p) {
  const QyGeVector3d z(0, 0, 1);
  switch (p.kind) {
    case Piece::kLine:
      return new QyDbLine(QyGePoint3d(p.a, p.b, 0), QyGePoint3d(p.c, p.d, 0));
    case Piece::kCircle:
      return new QyDbCircle(QyGePoint3d(p.a, p.b, 0), z, p.c);
    case Piece::kArc:
      return new QyDbArc(QyGePoint3d(p.a, p.b, 0), z, p.c, 0.0, p.d);
    case Piece::kText: {
      auto* text = new QyDbText();
      text->setTextString(KvOdText::ToCString(OdString(p.text)));
      text->setPosition(QyGePoint3d(p.a, p.b, 0));
      text->setAlignmentPoint(QyGePoint3d(p.a, p.b, 0));
      text->setVerticalMode(static_cast<QyDb::TextVertMode>(2));
      text->setHorizontalMode(static_cast<QyDb::TextHorzMode>(1));
      // The letter is 0.85 high and centred on (0.5, 0.5), which fits the surrounding circle of
      // radius 0.55, 1.1 across.
      text->setHeight(0.85);
      return text;
    }
  }
  return nullptr;
}

}  // namespace

ReadFcFEntityOdGiWorldGeometry::ReadFcFEntityOdGiWorldGeometry(
    QyDbProxyEntity* proxy, ReadProxEntityOdGiSubEntityTraits& traits, KvOptDatabase* converter,
    const QyCmColor& lineColor, const QyCmColor& textColor, const QyDbObjectId& layer)
    : ReadProxEntityOdGiWorldGeometry(proxy, traits, converter),
      m_lineColor(lineColor),
      m_textColor(textColor),
      m_layer(layer) {}

void ReadFcFEntityOdGiWorldGeometry::addEntity(QyDbEntity* entity) {
  if (entity == nullptr) return;
  applyTraits(entity);
  // Set after the traits, so the frame's layer wins over one that applyTraits may have given.
  if (!m_layer.isNull()) entity->setLayer(m_layer, true);
  addToProxy(entity);
}

void ReadFcFEntityOdGiWorldGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                          const OdGeVector3d& direction, const wchar_t* message,
                                          int32_t length, bool raw, const OdGiTextStyle* style) {
  if (style == nullptr) return;
  const CString collected = CollectText(message, length, 0);
  const QyDbObjectId block = symbolBlockFor(collected);
  if (block.isNull()) {
    ReadProxEntityOdGiWorldGeometry::text(position, normal, direction, message,
                                          length < 0 ? 0 : length, raw, style);
    return;
  }
  // With a text height of 2 and an xScale of 0.8, a symbol at (10, 5) is inserted at (10, 4.5)
  // with scale factors 2.08, 2.6 and 2.6. The shift lowers the unit box, whose origin is its lower
  // left corner, by a quarter of the text height.
  const double h = style->textSize;
  auto* reference =
      new QyDbBlockReference(QyGePoint3d(position.x, position.y - 0.25 * h, position.z), block);
  reference->setRotation(AngleOf(direction));
  reference->setScaleFactors(QyGeScale3d(1.3 * h * style->xScale, 1.3 * h, 1.3 * h));
  addEntity(reference);
}

QyDbObjectId ReadFcFEntityOdGiWorldGeometry::symbolBlockFor(const CString& text) {
  const std::string code = KvOdText::ToUtf8(text);
  const std::vector<Piece>* pieces = PiecesOf(code);
  QyDbDatabase* database = m_proxy != nullptr ? m_proxy->database() : nullptr;
  // Checked before the block table is opened, so ordinary text never opens it for writing. A proxy
  // without a database has no table to hold the block, and its text takes the plain route too.
  if (pieces == nullptr || database == nullptr) return QyDbObjectId();
  QyDbSymbolTable* table = nullptr;
  if (database->getBlockTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  const CString name = KvOdText::ToCString(OdString(std::string(kSymbolBlockPrefix) + code));
  QyDbObjectId id;
  // A block already under this name is used as it stands; its pieces are not drawn again.
  if (table->getAt(name, id) == Qycore::eOk && !id.isNull()) {
    table->close();
    return id;
  }
  auto* record = new QyDbBlockTableRecord();
  record->setName(name);
  // The record is added before its pieces are made. Only a successful add passes it to the table,
  // so on failure it is deleted here.
  if (table->add(id, record) != Qycore::eOk) {
    delete record;
    table->close();
    return QyDbObjectId();
  }
  for (const Piece& piece : *pieces) {
    QyDbEntity* entity = Make(piece);
    entity->setColor(m_textColor, true);
    // A piece the record refuses is still owned here and is deleted; the remaining pieces go on.
    // An accepted one is only closed.
    if (record->appendAcDbEntity(entity) != Qycore::eOk) {
      delete entity;
      continue;
    }
    entity->close();
  }
  record->close();
  table->close();
  return id;
}

QyDbEntity* CreatorOdDbFcf::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbFcfPtr frame = OdDbEntityPtr(entity);
  auto* proxy = new QyDbProxyEntity();
  // Done before the drawing, because symbolBlockFor asks the proxy for its database while the
  // frame is drawn.
  ReadEntityDataOd2Kv(proxy, frame.get(), block, false, false);
  const QyDbObjectId layer = m_pConverter->findLayerOd2Qy(frame->layerId());
  OdSmartPtr<OdDbDimStyleTableRecord> style;
  if (!frame->dimensionStyle().isNull())
    style = OdDbDimStyleTableRecord::cast(frame->dimensionStyle().openObject().get());
  // A frame without a dimension style, or whose style does not open as one, takes its colours from
  // a newly created style record.
  if (style.isNull()) style = OdDbDimStyleTableRecord::createObject();
  const QyCmColor lineColor = OdColorToQyColor(style->dimclrd());
  const QyCmColor textColor = OdColorToQyColor(style->dimclrt());
  ReadProxEntityOdGiSubEntityTraits traits(m_pConverter);
  traits.m_color.setColorMethod(QyCmColor::kByLayer);
  ReadFcFEntityOdGiWorldGeometry geometry(proxy, traits, m_pConverter, lineColor, textColor, layer);
  ReadProxEntityOdGiContext context(m_pConverter->odDatabase());
  ReadProxEntityOdGiWorldDraw draw(geometry, traits, context);
  // Every run in the GDT font arrives as a text beginning with ".", the symbol codes.
  const OdString kept = frame->text();
  std::string marked = kept.utf8();
  // The searched prefix is 7 characters long, so the dot goes in right behind it: "{\Fgdt;j}"
  // becomes "{\Fgdt;.j}". Moving on by 8 steps over prefix and dot, so the same run is not found
  // twice.
  for (std::size_t at = 0; (at = marked.find("{\\Fgdt;", at)) != std::string::npos; at += 8)
    marked.insert(at + 7, ".");
  try {
    KvThreadLocaleScope locale(kProxyDrawLocale);
    frame->setText(OdString(marked));
    frame->worldDraw(&draw);
  } catch (const OdError&) {
    // The graphics made so far stay.
  }
  // Outside the try block, so the source frame gets its text back after a kit error as well.
  frame->setText(kept);
  return proxy;
}
