/*
 * Splits the text of a tolerance frame into rows, fields and runs, and lays them out as boxes with
 * text in the plane of the frame. parse does the splitting, and worldDraw turns its result into
 * polygon and text calls on whatever drawing target it is given. explode passes worldDraw an
 * Exploder as that target, which builds an entity from each call, so the drawn picture and the
 * exploded pieces share one layout.
 */
#include "dwgbridge/sdk/OdDbFcf.h"

#include <cmath>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbText.h"
#include "dwgbridge/sdk/OdDxfCodec.h"
#include "dwgbridge/sdk/OdGi.h"

#define ODDB_CURRENT_CLASS OdDbFcf
ODDB_DEFINE_FIELDS(OdDbFcf, ODDB_FCF_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbFcf, OdDbEntity, 46, "TOLERANCE", OdDbFcf::fieldTable())

namespace {

constexpr const char* kSymbolRun = "{\\Fgdt;";

// Gives at least one part, and keeps empty ones: "" gives {""}, and "a%%v%%vb" split at "%%v"
// gives {"a", "", "b"}. The separator must not be empty, or the search would never move on.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;) {
    parts.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  parts.push_back(text.substr(from));
  return parts;
}

// The number of characters of UTF-8 text.
std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9
  // count as one character.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Turns the primitives of a frame into kit entities.
class Exploder : public OdGiWorldDraw, public OdGiWorldGeometry, public OdGiSubEntityTraits {
 public:
  // Both arguments are kept as references, so the frame and the array must outlive the exploder.
  Exploder(const OdDbFcf& frame, OdRxObjectPtrArray& out) : m_frame(frame), m_out(out) {}
  OdGiWorldGeometry& geometry() override { return *this; }
  OdGiSubEntityTraits& subEntityTraits() override { return *this; }
  // The colour is state: it applies to the pieces made after it, which is why worldDraw sets it
  // before each box and before each field's texts.
  void setColor(uint16_t index) override { m_color.setColorIndex(static_cast<int16_t>(index)); }
  // The frame's worldDraw sets index colours and emits polygons and texts; the other overrides
  // exist to satisfy the interfaces and produce nothing.
  void setTrueColor(uint32_t) override {}
  void setLayer(OdDbObjectId) override {}
  void setLineType(OdDbObjectId) override {}
  void setLineTypeScale(double) override {}
  void circle(const OdGePoint3d&, double, const OdGeVector3d&) override {}
  void circle(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&) override {}
  void circularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double,
                   int) override {}
  void circularArc(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, int) override {}
  void polyline(std::size_t, const OdGePoint3d*, const OdGeVector3d*) override {}
  void shell(std::size_t, const OdGePoint3d*, std::size_t, const int32_t*) override {}
  void pushModelTransform(const double (&)[16]) override {}
  void popModelTransform() override {}
  void polygon(std::size_t count, const OdGePoint3d* points) override {
    OdSmartPtr<OdDbPolyline> box = OdDbPolyline::createObject();
    take(*box);
    for (std::size_t i = 0; i < count; ++i)
      box->addVertexAt(static_cast<unsigned>(i), OdGePoint2d(points[i].x, points[i].y));
    box->setClosed(true);
    // With no points there is no first corner to read the elevation from.
    if (count > 0) box->setElevation(points[0].z);
    m_out.push_back(OdRxObjectPtr(box.get()));
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            const wchar_t* message, int32_t length, bool, const OdGiTextStyle* style) override {
    std::wstring collected;
    // A negative length means the message runs to its terminating null; with a length given, a
    // null still ends it early.
    for (int32_t i = 0; (length < 0 || i < length) && message[i] != 0; ++i) collected += message[i];
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    take(*text);
    text->setTextString(OdString(collected.c_str()));
    text->setPosition(position);
    text->setNormal(normal);
    text->setRotation(std::atan2(direction.y, direction.x));
    // Without a style the new text keeps the height and width factor it was created with.
    if (style != nullptr) {
      text->setHeight(style->textSize);
      text->setWidthFactor(style->xScale);
    }
    m_out.push_back(OdRxObjectPtr(text.get()));
  }

 private:
  // Layer, linetype and line weight come from the frame, but the colour is the one worldDraw set
  // last, so boxes and texts can differ.
  void take(OdDbEntity& piece) {
    piece.setLayer(m_frame.layerId());
    piece.setColor(m_color);
    piece.setLinetype(m_frame.linetypeId());
    piece.setLineWeight(m_frame.lineWeight());
  }
  const OdDbFcf& m_frame;
  OdRxObjectPtrArray& m_out;
  OdCmColor m_color;
};

}  // namespace

// For example, "{\Fgdt;j}%%v0.1" gives one row of two fields: a symbol run "j", then a plain run
// "0.1".
std::vector<std::vector<std::vector<OdDbFcf::Run>>> OdDbFcf::parse(const std::string& text) {
  std::vector<std::vector<std::vector<Run>>> rows;
  // A file's "^J" arrives as a line feed; text set in memory may still carry it.
  std::string rowsText = text;
  // Each replacement shortens the text by one character, so the repeated search from the start
  // comes to an end.
  for (std::size_t at; (at = rowsText.find("^J")) != std::string::npos;)
    rowsText.replace(at, 2, "\n");
  for (const std::string& row : Split(rowsText, "\n")) {
    std::vector<std::vector<Run>> fields;
    for (const std::string& field : Split(row, "%%v")) {
      std::vector<Run> runs;
      std::size_t from = 0;
      // An empty field skips this loop and is stored without runs, which keeps the positions of
      // the fields after it.
      while (from < field.size()) {
        const std::size_t at = field.find(kSymbolRun, from);
        if (at == std::string::npos) {
          runs.push_back({field.substr(from), false});
          break;
        }
        // Plain text ahead of a symbol becomes its own run; the test avoids an empty run when the
        // symbol comes first.
        if (at > from) runs.push_back({field.substr(from, at - from), false});
        const std::size_t start = at + std::string(kSymbolRun).size();
        // If the closing brace is missing, the rest of the field is taken as symbols and the field
        // ends there.
        const std::size_t end = field.find('}', start);
        runs.push_back({field.substr(start, end == std::string::npos ? end : end - start), true});
        from = end == std::string::npos ? field.size() : end + 1;
      }
      fields.push_back(std::move(runs));
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

bool OdDbFcf::worldDraw(OdGiWorldDraw* worldDraw) const {
  if (worldDraw == nullptr) return true;
  OdSmartPtr<OdDbDimStyleTableRecord> style;
  if (!dimensionStyle().isNull())
    style = OdDbDimStyleTableRecord::cast(dimensionStyle().openObject().get());
  // A null style id, or one that opens as something else, falls back to a new record with its
  // default sizes and colours.
  if (style.isNull()) style = OdDbDimStyleTableRecord::createObject();
  // A scale of 0 would shrink the whole frame to nothing, so it counts as 1.
  const double scale = style->dimscale() == 0.0 ? 1.0 : style->dimscale();
  const double h = style->dimtxt() * scale, gap = style->dimgap() * scale;
  OdGiTextStyle plain;
  plain.textSize = h;
  if (!style->dimtxsty().isNull()) {
    OdSmartPtr<OdDbTextStyleTableRecord> record =
        OdDbTextStyleTableRecord::cast(style->dimtxsty().openObject().get());
    if (!record.isNull()) plain.fileName = record->fileName();
  }
  if (plain.fileName.isEmpty()) plain.fileName = OdString("txt");
  // Copied after the plain font is settled, so the two styles differ in nothing but the font file.
  OdGiTextStyle symbols = plain;
  symbols.fileName = OdString("gdt.shx");

  OdGeVector3d x = direction(), z = normal();
  const double xLength = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
  // A zero direction cannot be normalised, so both axes are replaced together, which keeps them at
  // right angles.
  if (xLength == 0.0)
    x = OdGeVector3d(1, 0, 0), z = OdGeVector3d(0, 0, 1);
  else
    x = OdGeVector3d(x.x / xLength, x.y / xLength, x.z / xLength);
  // y = z × x points up the frame: z (0,0,1) and x (1,0,0) give (0,1,0). The normal is used as it
  // is, so it has to be a unit vector at right angles to the direction for y to have length 1.
  const OdGeVector3d y(z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x);
  const OdGePoint3d o = location();
  // Turns frame coordinates, u along the direction and v upwards from the location, into a point
  // in space.
  auto at = [&](double u, double v) {
    return OdGePoint3d(o.x + x.x * u + y.x * v, o.y + x.y * u + y.y * v, o.z + x.z * u + y.z * v);
  };
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const auto rows = parse(text().utf8());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const double top = -2.0 * h * static_cast<double>(r);
    double left = 0;
    for (const auto& field : rows[r]) {
      std::size_t characters = 0;
      for (const Run& run : field) characters += Characters(run.text);
      // An empty field takes no width, so the next box in the row closes up to the one before.
      if (characters == 0) continue;
      // With h = 2.5, gap = 1 and three characters the box is 2 + 7.5 = 9.5 wide.
      const double width = 2 * gap + h * static_cast<double>(characters);
      const OdGePoint3d box[] = {at(left, top), at(left + width, top),
                                 at(left + width, top - 2 * h), at(left, top - 2 * h)};
      traits.setColor(static_cast<uint16_t>(style->dimclrdIndex()));
      geometry.polygon(4, box);
      traits.setColor(static_cast<uint16_t>(style->dimclrtIndex()));
      double cursor = left + gap;
      for (const Run& run : field) {
        const std::wstring message = OdString(run.text).wide();
        // The text starts 1.5 h below the top of a row 2 h high: for h = 2 in the first row the
        // box runs from 0 to -4 and the baseline is at -3, leaving 1 below the text and 1 above
        // it.
        geometry.text(at(cursor, top - 1.5 * h), z, x, message.c_str(),
                      static_cast<int32_t>(message.size()), false, run.symbol ? &symbols : &plain);
        // Advances by the same one height per character that the box width was computed from, so
        // the runs stay within their box.
        cursor += h * static_cast<double>(Characters(run.text));
      }
      left += width;
    }
  }
  return true;
}

OdResult OdDbFcf::explode(OdRxObjectPtrArray& entitySet) const {
  // The pieces are appended; whatever entitySet already holds stays in it.
  Exploder exploder(*this, entitySet);
  worldDraw(&exploder);
  return eOk;
}
