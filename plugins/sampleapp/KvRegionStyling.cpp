/*
 * Colours and relabels regions through the marks that stand for them. Each entry function reads
 * its comma list through KvRegionFields, refuses before touching the drawing when a field does not
 * read, and then works on a map from region number to mark id. The functions for one region look
 * the number up among the marks and fail when it is absent; those for a layer loop over what they
 * find and still answer true when that is nothing. The polyline recolouring uses no marks but
 * scans model space by layer.
 */
#include "plugins/sampleapp/KvRegionStyling.h"

#include <cstdint>
#include <map>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvRegionFields.h"
#include "plugins/sampleapp/KvRegionMarks.h"

namespace sampleapp {
namespace {

struct Colour {
  int32_t red = 0, green = 0, blue = 0;
  QyCmColor True() const {
    QyCmColor colour;
    // The casts keep the low eight bits, so 255 stays 255 but 256 would become 0: the components
    // have to lie in 0 to 255 by now.
    colour.setRGB(static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                  static_cast<uint8_t>(blue));
    return colour;
  }
};

// The marks of the layer named by the field; none for a layer the drawing does not have.
bool MarksOfLayerField(KvRegionFields& fields, int index, std::map<int32_t, QyDbObjectId>& marks) {
  CString layerName;
  if (!fields.Text(index, layerName)) return false;
  // False means only that the field did not read. An unknown layer leaves the map empty and still
  // gives true, and its null id never reaches CollectRegionMarks.
  const QyDbObjectId layer = FindLayer(layerName.GetString());
  marks.clear();
  if (!layer.isNull()) marks = CollectRegionMarks(layer);
  return true;
}

// Shows the text in the colour, 0.5 high; the mark keeps its data and so stays its region's.
bool Relabel(const QyDbObjectId& markId, const CString& text, const Colour& colour) {
  QyDbObjectPointer<QyDbText> mark(markId, QyDb::kForWrite);
  if (mark.openStatus() != Qycore::eOk) return false;
  mark->setColor(colour.True(), true);
  mark->setTextString(text.GetString());
  mark->setHeight(0.5);
  return true;
}

}  // namespace

bool ModifyColorFunction(const KvResbuf* input, KvResbuf*) {
  KvRegionFields fields(input);
  int32_t number = 0;
  Colour c;
  if (!fields.Int(0, number) || !fields.Colour(1, c.red, c.green, c.blue)) return false;
  const auto marks = CollectRegionMarks();
  const auto found = marks.find(number);
  if (found == marks.end()) return false;
  return FillRegionMark(found->second, c.red, c.green, c.blue);
}

bool BModifyColorFunction(const KvResbuf* input, KvResbuf*) {
  KvRegionFields fields(input);
  std::map<int32_t, QyDbObjectId> marks;
  Colour c;
  // The colour is read first, so a list with a bad colour is refused before any marks are
  // collected.
  if (!fields.Colour(1, c.red, c.green, c.blue) || !MarksOfLayerField(fields, 0, marks))
    return false;
  // One mark that cannot be filled does not stop the others, and its failure does not reach the
  // caller.
  for (const auto& [number, id] : marks) (void)FillRegionMark(id, c.red, c.green, c.blue);
  return true;
}

bool DimNumberFunction(const KvResbuf* input, KvResbuf*) {
  KvRegionFields fields(input);
  int32_t number = 0;
  CString text;
  Colour c;
  // The text takes one field, so the colour's three fields are 2 to 4.
  if (!fields.Int(0, number) || !fields.Text(1, text) || !fields.Colour(2, c.red, c.green, c.blue))
    return false;
  const auto marks = CollectRegionMarks();
  const auto found = marks.find(number);
  return found != marks.end() && Relabel(found->second, text, c);
}

bool BDimNumberFunction(const KvResbuf* input, KvResbuf*) {
  KvRegionFields fields(input);
  CString prefix;
  Colour c;
  int32_t offset = 0;
  std::map<int32_t, QyDbObjectId> marks;
  // The colour fills fields 2 to 4, which puts the offset at 5. With prefix "P" and offset 100,
  // the mark of region 7 shows "P-107".
  if (!fields.Text(1, prefix) || !fields.Colour(2, c.red, c.green, c.blue) ||
      !fields.Int(5, offset) || !MarksOfLayerField(fields, 0, marks))
    return false;
  for (const auto& [number, id] : marks) {
    CString label;
    // In 64 bits: an offset near the end of the range shows its true sum.
    label.Format(_T("%s-%I64d"), prefix.GetString(), int64_t{offset} + number);
    (void)Relabel(id, label, c);
  }
  return true;
}

bool ModifyRectColorFunction(const KvResbuf* input, KvResbuf*) {
  KvRegionFields fields(input);
  CString layerName;
  Colour c;
  if (!fields.Text(0, layerName) || !fields.Colour(1, c.red, c.green, c.blue)) return false;
  // The ids are gathered completely before the first polyline is opened for writing, so nothing
  // changes while the scan runs. A polyline that does not open is skipped.
  for (const QyDbObjectId& id : CollectLayerPolylines(layerName)) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->setColor(c.True(), true);
  }
  return true;
}

std::set<QyDbObjectId> CollectLayerPolylines(const CString& layerName) {
  std::set<QyDbObjectId> found;
  const QyDbObjectId layer = FindLayer(layerName.GetString());
  if (layer.isNull()) return found;
  ScanModelSpace([&](const QyDbObjectId& id, const QyDbEntity* entity) {
    const QyDbPolyline* polyline = QyDbPolyline::cast(entity);
    // Layers are compared by id, and the cast gives null for entities of other classes, so the
    // vertex count is read from polylines alone.
    if (polyline != nullptr && entity->layerId() == layer && polyline->numVerts() >= 1)
      found.insert(id);
  });
  return found;
}

}  // namespace sampleapp
