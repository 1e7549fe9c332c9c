/*
 * Turns a text into a square grid of black and white modules and keeps that grid with the entity,
 * so drawing, exploding and filing work from stored cells without encoding again. Setting the text
 * runs the encoder and fills the grid; a side of zero means there is no symbol, and drawing and
 * exploding then fall back to a point at the centre. Solids are laid out in module units around
 * the origin, then placed by centre, rotation and scale. Reading a drawing restores the cells
 * directly and does not touch the encoder.
 */
#include "cadapi/picture/QyDbKvQrCode.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "base/core/KvChineseCode.h"
#include "base/core/KvW2A.h"
#include "cadapi/entities/KvFiledCount.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/qrencoder/KvQrEncoder.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewQrCode() { return new QyDbKvQrCode(); }

// Counts encoding attempts across all entities, including ones that fail. Setting an unchanged or
// empty text does not raise it.
int g_encodeCount = 0;

QyCmColor Rgb(int r, int g, int b) {
  QyCmColor color;
  color.setRGB(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return color;
}

// The corners go in zigzag order, the left pair and then the right pair, not around the outline.
// The caller owns the returned solid.
QyDbSolid* Square(double x0, double y0, double x1, double y1, const QyGeMatrix3d& m) {
  auto* solid = new QyDbSolid(QyGePoint3d(x0, y0, 0), QyGePoint3d(x0, y1, 0),
                              QyGePoint3d(x1, y0, 0), QyGePoint3d(x1, y1, 0));
  solid->transformBy(m);
  return solid;
}
}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(QyDbKvQrCode)

// Registered as custom classes are, under its own names unless the caller gives others.
void QyDbKvQrCode::rxInit(LPCTSTR dxfName, short, LPCTSTR appName) {
  // A second call leaves the first registration and its names in place.
  if (gpDesc != nullptr) return;
  const bool dxfGiven = dxfName != nullptr && dxfName[0] != 0;
  const bool appGiven = appName != nullptr && appName[0] != 0;
  gpDesc = Kv::newQyRxClass(CString(_T("QyDbKvQrCode")), CString(_T("QyDbEntity")), 500, 201, 3071,
                            &NewQrCode, dxfGiven ? dxfName : _T("KvQrCode"),
                            appGiven ? appName : _T("Kv KvQrCode Entity"));
}

// The grid has its full size from the start, so a cell sits at x * kMaxSide + y whatever the
// symbol's side, and a smaller symbol uses just part of each column.
QyDbKvQrCode::QyDbKvQrCode() : m_matrix(kMaxSide * kMaxSide, 0) {}
QyDbKvQrCode::~QyDbKvQrCode() = default;

int QyDbKvQrCode::EncodeCount() { return g_encodeCount; }

bool QyDbKvQrCode::setText(const CString& text) {
  // An unchanged text keeps its grid; the result still tells whether there is a symbol.
  if (text == m_text) {
    assertReadEnabled();
    return m_side > 0;
  }
  AssertWrite(ChangeKind::kGraphics);
  m_text = text;
  // The old symbol is dropped before encoding, so a failure below cannot leave it showing under
  // the new text.
  m_side = 0;
  std::fill(m_matrix.begin(), m_matrix.end(), 0);
  if (text.IsEmpty()) return false;
  KvW2A narrow(text, 0);
  const char* bytes = narrow.Get();
  char* utf8 = nullptr;
  int utf8Length = 0;
  // The conversion allocates the UTF-8 buffer and this function frees it with delete[] once
  // encoding is done. 65001 is the Windows code page number of UTF-8.
  KvChineseCode::GB2312ToUTF_8(utf8, bytes != nullptr ? bytes : "",
                               bytes != nullptr ? static_cast<int>(std::strlen(bytes)) : 0,
                               &utf8Length);
  auto encoder = std::make_unique<KvQrEncoder>();
  ++g_encodeCount;
  const int made = utf8Length > 0 ? encoder->EncodeText(utf8, utf8Length, 65001) : 0;
  delete[] utf8;
  if (made == 0) {
    // Emptying the text keeps it in step with the missing symbol, and makes a retry with the same
    // text encode again instead of stopping at the comparison above.
    m_text.Empty();
    return false;
  }
  m_side = encoder->Side();
  // Copies the whole grid, not just the used cells, so the encoder's matrix must have the same
  // column stride and one byte per cell.
  std::memcpy(m_matrix.data(), encoder->Matrix(), m_matrix.size());
  return true;
}

CString QyDbKvQrCode::text() const {
  assertReadEnabled();
  return m_text;
}
void QyDbKvQrCode::setCenter(const QyGePoint3d& center) {
  AssertWrite(ChangeKind::kGraphics);
  m_center = center;
}
QyGePoint3d QyDbKvQrCode::center() const {
  assertReadEnabled();
  return m_center;
}
void QyDbKvQrCode::setScale(double scale) {
  AssertWrite(ChangeKind::kGraphics);
  m_scale = scale;
}
double QyDbKvQrCode::scale() const {
  assertReadEnabled();
  return m_scale;
}
void QyDbKvQrCode::setRotation(double rotation) {
  AssertWrite(ChangeKind::kGraphics);
  m_rotation = rotation;
}
double QyDbKvQrCode::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
int QyDbKvQrCode::side() const {
  assertReadEnabled();
  return m_side;
}
bool QyDbKvQrCode::module(int x, int y) const {
  assertReadEnabled();
  return x >= 0 && y >= 0 && x < m_side && y < m_side && m_matrix[x * kMaxSide + y] != 0;
}

// Applied from right to left: scale about the origin, turn, then move to the centre. One module is
// one unit before scaling, so the scale is a module's edge length in the drawing.
QyGeMatrix3d QyDbKvQrCode::Placement() const {
  return QyGeMatrix3d::translation(m_center.asVector()) *
         QyGeMatrix3d::rotation(m_rotation, QyGeVector3d::kZAxis) * QyGeMatrix3d::scaling(m_scale);
}

// The background comes first, and callers rely on that index. Rows count downwards while drawing y
// grows upwards, hence the flipped y. For side 21, h is 10 and c is 1: modules cover x from -10 to
// 11 and y from -11 to 10, and the background runs from (-12, -13) to (13, 12), a margin of two
// modules all round. The caller takes ownership of the solids.
void QyDbKvQrCode::MakeSolids(std::vector<QyDbEntity*>& solids) const {
  const QyGeMatrix3d m = Placement();
  const int n = m_side, h = n / 2, c = n % 2;
  solids.push_back(Square(-h - 2, -h - 2 - c, h + 2 + c, h + 2, m));
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      if (m_matrix[x * kMaxSide + y] != 0)
        solids.push_back(Square(x - h, h - 1 - y, x - h + 1, h - y, m));
}

bool QyDbKvQrCode::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  if (m_side <= 0) {
    QyDbPoint point(m_center);
    return point.worldDraw(worldDraw);
  }
  std::vector<QyDbEntity*> solids;
  MakeSolids(solids);
  QyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  const QyCmColor previous = traits.trueColor();
  const int order = Kv::GetEnityDrawOrder(this);
  traits.setTrueColor(Rgb(254, 254, 254));
  // The background gets an order one below the modules so that the two stay distinct in the
  // stacking.
  traits.setDrawOrder(order - 1);
  solids[0]->worldDraw(worldDraw);
  traits.setTrueColor(previous);
  traits.setTrueColor(Rgb(1, 1, 1));
  traits.setDrawOrder(order);
  for (size_t i = 1; i < solids.size(); ++i) solids[i]->worldDraw(worldDraw);
  for (QyDbEntity* solid : solids) delete solid;
  return true;
}

ErrorStatus QyDbKvQrCode::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  if (m_side <= 0) {
    entitySet.append(new QyDbPoint(m_center));
    return Qycore::eOk;
  }
  std::vector<QyDbEntity*> solids;
  MakeSolids(solids);
  solids[0]->setColorIndex(7);
  Kv::SetEnityDrawOrder(solids[0], 1);
  // Ownership passes to the caller through the set, so nothing is deleted here, unlike in
  // worldDraw.
  entitySet.append(solids[0]);
  for (size_t i = 1; i < solids.size(); ++i) {
    solids[i]->setColor(Rgb(1, 1, 1));
    Kv::SetEnityDrawOrder(solids[i], 2);
    entitySet.append(solids[i]);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbKvQrCode::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  if (m_side <= 0) return extents.set(m_center, m_center);
  const double half = m_side * m_scale / 2;
  return extents.set(QyGePoint3d(m_center.x - half, m_center.y - half, 0),
                     QyGePoint3d(m_center.x + half, m_center.y + half, 0));
}

ErrorStatus QyDbKvQrCode::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                        QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_center);
  return Qycore::eOk;
}

ErrorStatus QyDbKvQrCode::moveGripPointsAt(const QyArray<int>& indices,
                                           const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  // The centre is the sole grip, so any index means a move, and several indices still move it
  // once.
  if (!indices.isEmpty()) m_center += offset;
  return Qycore::eOk;
}

ErrorStatus QyDbKvQrCode::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  m_center.transformBy(transform);
  // Rotation and scale are read off the image of a 10-unit vector along x; subtracting the
  // origin's image cancels any translation. A quarter turn with doubling sends it to (0, 20),
  // which adds pi/2 to the rotation and multiplies the scale by 20 / 10 = 2.
  QyGePoint3d origin(0, 0, 0), tip(10, 0, 0);
  origin.transformBy(transform);
  tip.transformBy(transform);
  const QyGeVector3d x = tip - origin;
  m_rotation += std::atan2(x.y, x.x);
  m_scale *= x.length() / 10;
  return Qycore::eOk;
}

ErrorStatus QyDbKvQrCode::dwgOutFields(QyDbDwgFiler* filer) const {
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  // The order from here on must match dwgInFields: version, text, centre, scale, rotation, side,
  // then side * side cells column by column.
  filer->writeInt(1);
  filer->writeString(m_text.GetString());
  filer->writePoint3d(m_center);
  filer->writeDouble(m_scale);
  filer->writeDouble(m_rotation);
  filer->writeInt(m_side);
  for (int x = 0; x < m_side; ++x)
    for (int y = 0; y < m_side; ++y) filer->writeInt(m_matrix[x * kMaxSide + y]);
  return filer->filerStatus();
}

ErrorStatus QyDbKvQrCode::dwgInFields(QyDbDwgFiler* filer) {
  AssertWrite(ChangeKind::kGraphics);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = 0;
  filer->readInt(&version);
  Kv::ReadFilerText(filer, m_text, false);
  filer->readPoint3d(&m_center);
  filer->readDouble(&m_scale);
  filer->readDouble(&m_rotation);
  int side = 0;
  filer->readInt(&side);
  // The side stays zero until all cells are in, so a read that stops early leaves an entity
  // without a symbol rather than a partly filled one.
  m_side = 0;
  std::fill(m_matrix.begin(), m_matrix.end(), 0);
  // The side is checked before it is used as an index bound, since a larger one would write past
  // the grid.
  if (side < 0 || side > kMaxSide ||
      !KvFiled::CountFits(filer, static_cast<long long>(side) * side, kMaxSide * kMaxSide))
    return Qycore::eInvalidInput;
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      if (KvFiled::RunDry(filer)) return Qycore::eInvalidInput;
      int value = 0;
      filer->readInt(&value);
      m_matrix[x * kMaxSide + y] = static_cast<uint8_t>(value & 0xFF);
    }
  m_side = side;
  return filer->filerStatus();
}
