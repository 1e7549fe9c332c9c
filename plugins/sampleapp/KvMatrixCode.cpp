/*
 * Draws a matrix code as a new block of filled squares, places one reference to it and stores the
 * code's text on that reference as extended data, which two queries later look for. Insertion
 * keeps a fixed order: the request is checked in full before the drawing is touched, then come the
 * block, the reference and the tag. Both queries start from the same crossing selection of block
 * references and narrow it differently, one by distance from the first corner, the other by the
 * rectangle between the corners.
 */
#include "plugins/sampleapp/KvMatrixCode.h"

#include <cmath>
#include <utility>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"

namespace sampleapp {
namespace {

// Insertion writes the tag under this name and both queries look it up by the same name, so
// changing it hides codes already in drawings.
constexpr const TCHAR* kApplication = _T("CODEBAR_GUID");

struct MatrixRequest {
  QyGePoint3d point;
  double moduleSize = 1;
  CString text;
  std::vector<CString> rows;
};

// A module size that was not given would make a reference of scale 0, which draws nothing and
// cannot be transformed back: such a code is drawn at one unit a module.
bool ReadRequest(const KvResbuf* input, MatrixRequest& request) {
  if (input == nullptr) return false;
  // A missing point is not an error: the code then goes to the origin.
  if (!input->AtPoint(0, request.point)) request.point = QyGePoint3d(0, 0, 0);
  double size = 0;
  if (input->AtDouble(1, size)) {
    if (!std::isfinite(size)) return false;
    if (size != 0) request.moduleSize = size;
  }
  if (!input->AtString(2, request.text) || request.text.IsEmpty()) return false;
  // Tested before any row is copied. The first three items are not rows, so 180 items hold 177
  // rows and pass, while 181 are refused.
  if (input->GetCount() - 3 > kMaxMatrixRows) return false;
  for (int32_t i = 3; i < input->GetCount(); ++i) {
    CString row;
    if (!input->AtString(i, row) || row.IsEmpty()) return false;
    if (!request.rows.empty() && row.GetLength() != request.rows.front().GetLength()) return false;
    request.rows.push_back(row);
  }
  if (request.rows.empty()) return false;
  // At least as many rows as characters a row: 21 rows of 21 pass, 20 rows of 21 do not.
  return static_cast<int>(request.rows.size()) >= request.rows.front().GetLength();
}

// The corners go lower left, upper left, lower right, upper right, because a solid joins its
// points in zigzag; passing them around the outline would fill a bow tie instead of a square.
bool AppendSolid(QyDbBlockTableRecord* record, double x0, double y0, double x1, double y1,
                 uint8_t shade) {
  auto* solid = new QyDbSolid(QyGePoint3d(x0, y0, 0), QyGePoint3d(x0, y1, 0),
                              QyGePoint3d(x1, y0, 0), QyGePoint3d(x1, y1, 0));
  QyCmColor color;
  color.setRGB(shade, shade, shade);
  solid->setColor(color);
  // Once appended, the solid belongs to the database and may only be closed; until then it is
  // still ours to delete.
  if (record->appendAcDbEntity(solid) != Qycore::eOk) {
    delete solid;
    return false;
  }
  solid->close();
  return true;
}

// Row i becomes the column x = i, its first character the top module.
void DrawModules(QyDbBlockTableRecord* record, const std::vector<CString>& rows) {
  const int n = static_cast<int>(rows.size());
  // The light ground reaches two modules beyond the code on each side, from -2 to 23 for 21 rows.
  // It is appended first so that the dark modules come after it and are not covered.
  AppendSolid(record, -2, -2, n + 2, n + 2, 254);
  for (int i = 0; i < n; ++i) {
    // The inner loop reads up to character n - 1, so a shorter row is passed over instead of being
    // read past its end.
    if (rows[i].GetLength() < n) continue;
    for (int j = 0; j < n; ++j) {
      // With 21 rows, the first character of row 0 fills x 0 to 1 and y 20 to 21, the last one y 0
      // to 1. Characters other than '0' add nothing and let the ground show.
      if (rows[i][j] == _T('0')) AppendSolid(record, i, n - 1 - j, i + 1, n - j, 1);
    }
  }
}

// Each call makes a block of its own, even for rows drawn before. The record is added to the table
// before it is filled; from then on it must be closed, not deleted.
QyDbObjectId NewCodeBlock(QyDbDatabase* database, const std::vector<CString>& rows) {
  QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForWrite);
  if (table.openStatus() != Qycore::eOk) return QyDbObjectId();
  auto* record = new QyDbBlockTableRecord();
  QyDbObjectId id;
  if (table->add(id, record) != Qycore::eOk) {
    delete record;
    return QyDbObjectId();
  }
  table.close();
  DrawModules(record, rows);
  record->close();
  return id;
}

// A corner that is missing stays at the origin, so the queries still run with defined points.
bool Corners(const KvResbuf* input, QyGePoint3d& first, QyGePoint3d& second) {
  first = second = QyGePoint3d(0, 0, 0);
  if (input != nullptr) {
    (void)input->AtPoint(0, first);
    (void)input->AtPoint(1, second);
  }
  return true;
}

bool SelectReferences(const QyGePoint3d& first, const QyGePoint3d& second,
                      QyArray<QyDbObjectId>& ids) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 0);
  KplDbgSelSet selection;
  selection.crossingSelect(first, second, filter);
  // The filter list is owned here, and the selection is the last to need it.
  Kv::qyutRelRb(filter);
  selection.asArray(ids);
  return ids.length() > 0;
}

// Only the presence of the data counts here, but the list returned is still the caller's to
// release.
bool IsTagged(const QyDbEntity* entity) {
  resbuf* data = entity->xData(kApplication);
  if (data == nullptr) return false;
  Kv::qyutRelRb(data);
  return true;
}

}  // namespace

bool InsertBarCodeFunction(const KvResbuf* input, KvResbuf* /*output*/) {
  MatrixRequest request;
  if (!ReadRequest(input, request)) return false;
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return false;
  const QyDbObjectId block = NewCodeBlock(database, request.rows);
  if (block.isNull()) return false;
  auto* reference = new QyDbBlockReference(request.point, block);
  const double s = request.moduleSize;
  // A module is one unit wide in the block, so the scale is the module size: 21 modules at 0.5
  // measure 10.5 units, or 12.5 with the ground's margin.
  reference->setScaleFactors(QyGeScale3d(s, s, s));
  if (KplDbgUtils::addToCurrentSpace(reference, database) != Qycore::eOk) {
    delete reference;
    return false;
  }
  (void)Kv::qydbRegApp(kApplication);
  // Group 1001 names the application, which has to be registered before its data can be attached;
  // the 1000 string after it is what GetBarCodeFunction reads back.
  resbuf* data = Kv::qyutBuildList(1001, kApplication, 1000, request.text.GetString(), 0);
  reference->setXData(data);
  Kv::qyutRelRb(data);
  const bool made = !reference->objectId().isNull();
  reference->close();
  return made;
}

bool IsHaveBarCodeFunction(const KvResbuf* input, KvResbuf* /*output*/) {
  QyGePoint3d first, second;
  Corners(input, first, second);
  QyArray<QyDbObjectId> ids;
  if (!SelectReferences(first, second, ids)) return false;
  // The heights are dropped only after the selection has used the corners as given, so the radius
  // is the distance in plan.
  first.z = second.z = 0;
  const double radius = first.distanceTo(second);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(ids[i], QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) continue;
    // The test is a circle about the first corner, not the window. With corners (0,0) and (3,4)
    // the radius is 5, so a selected reference inserted at (-2,0) counts although its insertion
    // point is outside.
    if (reference->position().distanceTo(first) <= radius && IsTagged(reference.object()))
      return true;
  }
  return false;
}

bool GetBarCodeFunction(const KvResbuf* input, KvResbuf* output) {
  QyGePoint3d first, second;
  Corners(input, first, second);
  QyArray<QyDbObjectId> ids;
  if (!SelectReferences(first, second, ids)) return false;
  // The comparisons below are strict; the pad lets a reference exactly on an edge count. Corners
  // at x 10 and 0, in either order, give the range -0.0001 to 10.0001.
  constexpr double kPad = 0.0001;
  const double lowX = std::fmin(first.x, second.x) - kPad,
               highX = std::fmax(first.x, second.x) + kPad;
  const double lowY = std::fmin(first.y, second.y) - kPad,
               highY = std::fmax(first.y, second.y) + kPad;
  std::vector<std::pair<QyGePoint3d, CString>> found;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(ids[i], QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) continue;
    const QyGePoint3d at = reference->position();
    if (!(lowX < at.x && at.x < highX && lowY < at.y && at.y < highY)) continue;
    CString text;
    if (reference->GetxData(kApplication, text, 1000, 0) == 0 && !text.IsEmpty())
      found.emplace_back(at, text);
  }
  if (found.empty()) return false;
  // Without an output list the result still tells whether a code was found.
  for (const auto& [at, text] : found) {
    if (output == nullptr) break;
    output->AddPoint(at);
    output->AddString(text.GetString());
  }
  return true;
}

}  // namespace sampleapp
