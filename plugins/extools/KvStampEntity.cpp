/*
 * A stamp entity that shows either a picture, held as hexadecimal text pieces, or a block. Where
 * both are set, drawing and extents go by the pieces. The picture is decoded on first need and
 * cached with a note of how the decoding went; the setters that change the source drop that cache.
 * A stamp with neither pieces nor block looks for pieces in its image record. For a block,
 * drawing, extents and exploding all go through a temporary block reference built from the stamp's
 * placement.
 */
#include "plugins/extools/KvStampEntity.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/ui/Gdiplus.h"

namespace {

// What the pieces decoded to.
constexpr int kNoPieces = 0;
// The pieces gave bytes, but the bytes are no usable picture.
constexpr int kNoPicture = 1;
constexpr int kPicture = 2;
// The size GetImageSize gives a file that is no picture.
constexpr int kNoPictureSize = 10;
// A transform that shrinks the stamp's axis to this length or less leaves no direction to read a
// rotation from.
constexpr double kSmallestFactor = 1e-12;

// The picture centred on the position, (width x scale) by (height x scale) units, turned by the
// rotation: with only its four edges for a stamp being dragged, else with two select lines
// along its diagonals and a copy of the picture for the display, which keeps and frees it.
void DrawPicture(QyGiWorldDraw* worldDraw, const Gdiplus::Bitmap& picture,
                 const QyGePoint3d& position, double rotation, double scale, bool outlineOnly) {
  auto* sink = QyGiWorldGeometryImp::cast(&worldDraw->geometry());
  if (sink == nullptr) return;
  const QyGeVector2d u(std::cos(rotation), std::sin(rotation));
  const QyGeVector2d v(-u.y, u.x);
  // Half the picture along each turned axis. A 200 by 100 picture at scale 0.5 and rotation 0
  // gives (50,0) and (0,25), so its corners lie 50 and 25 units either side of the position.
  const QyGeVector2d halfU = u * (picture.GetWidth() * scale * 0.5);
  const QyGeVector2d halfV = v * (picture.GetHeight() * scale * 0.5);
  const QyGePoint2d c(position.x, position.y);
  const QyGePoint2d lowerLeft = c - halfU - halfV;
  const QyGePoint2d upperLeft = c - halfU + halfV;
  const QyGePoint2d upperRight = c + halfU + halfV;
  const QyGePoint2d lowerRight = c + halfU - halfV;
  if (outlineOnly) {
    sink->line(lowerLeft, upperLeft);
    sink->line(upperLeft, upperRight);
    sink->line(upperRight, lowerRight);
    sink->line(lowerRight, lowerLeft);
    return;
  }
  sink->SelectLine(lowerLeft, upperRight);
  sink->SelectLine(upperLeft, lowerRight);
  sink->DrawImage(lowerLeft, upperLeft, upperRight, lowerRight, picture.Clone(), {});
}

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvStampEntity)
void KvStampEntity::rxInit(LPCTSTR, short, LPCTSTR) {}

KvStampEntity::KvStampEntity() = default;
KvStampEntity::~KvStampEntity() = default;

QyRxObject* KvStampEntity::Create() { return new KvStampEntity(); }

void KvStampEntity::setPosition(const QyGePoint3d& position) {
  assertWriteEnabled(true, true, true);
  m_position = position;
}

void KvStampEntity::setScale(const QyGeScale3d& scale) {
  assertWriteEnabled(true, true, true);
  m_scale = scale;
}

void KvStampEntity::setRotation(double rotation) {
  assertWriteEnabled(true, true, true);
  m_rotation = rotation;
}

// The pieces stay as they are. The cache goes because picture() reads the image record only while
// the block is null.
Qycore::ErrorStatus KvStampEntity::setBlockId(const QyDbObjectId& block) {
  assertWriteEnabled(true, true, true);
  m_block = block;
  forgetPicture();
  return Qycore::eOk;
}

void KvStampEntity::setImagePieces(extools::KvStampPieces pieces) {
  assertWriteEnabled(true, true, true);
  m_pieces = std::move(pieces);
  forgetPicture();
}

extools::KvStampPieces KvStampEntity::takeImagePieces() {
  extools::KvStampPieces pieces = std::move(m_pieces);
  // A moved-from container need not be empty, so it is cleared: the stamp must be without pieces
  // afterwards.
  m_pieces.clear();
  forgetPicture();
  return pieces;
}

// Needed after a change of pieces or block: with m_decoded still set, picture() would go on
// returning the old result.
void KvStampEntity::forgetPicture() {
  m_picture.reset();
  m_decoded = false;
  m_kind = kNoPieces;
}

// The decoded picture, or null. The stamp's own pieces come first; the image record is tried only
// when there are none and no block either.
std::shared_ptr<const Gdiplus::Bitmap> KvStampEntity::picture() const {
  if (m_decoded) return m_picture;
  extools::KvStampPieces fromRecord;
  const extools::KvStampPieces* pieces = &m_pieces;
  if (m_pieces.empty()) {
    if (!m_block.isNull()) return nullptr;
    // The record may be added later (it is written once the stamp is in a drawing): until it
    // holds pieces nothing is kept.
    fromRecord = extools::ReadStampImageData(*this);
    if (fromRecord.empty()) return nullptr;
    pieces = &fromRecord;
  }
  // Set before the decoding, so that a failure is remembered too and not repeated at every draw.
  // m_kind then tells how far it got: bad hexadecimal text leaves kNoPieces, bytes that are no
  // picture leave kNoPicture.
  m_decoded = true;
  std::vector<std::uint8_t> bytes;
  if (!extools::HexChunksToBytes(*pieces, bytes)) return nullptr;
  m_kind = kNoPicture;
  auto decoded = std::make_shared<Gdiplus::Bitmap>(bytes.data(), bytes.size());
  if (decoded->GetLastStatus() != Gdiplus::Ok || decoded->GetWidth() == 0 ||
      decoded->GetHeight() == 0)
    return nullptr;
  m_kind = kPicture;
  m_picture = std::move(decoded);
  return m_picture;
}

// Calls picture() first, since that is what brings m_kind up to date. On false the size is 10 by
// 10 for bytes that are no picture and 0 by 0 otherwise.
bool KvStampEntity::PictureSize(int& width, int& height) const {
  const std::shared_ptr<const Gdiplus::Bitmap> decoded = picture();
  if (decoded != nullptr) {
    width = static_cast<int>(decoded->GetWidth());
    height = static_cast<int>(decoded->GetHeight());
    return true;
  }
  width = height = m_kind == kNoPicture ? kNoPictureSize : 0;
  return false;
}

// Carries all three scale factors, whereas a picture is sized by the x factor alone.
std::unique_ptr<QyDbEntity> KvStampEntity::makeReference() const {
  auto reference = std::make_unique<QyDbBlockReference>(m_position, m_block);
  reference->setScaleFactors(m_scale);
  reference->setRotation(m_rotation);
  return reference;
}

bool KvStampEntity::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // A stamp read from a drawing keeps the record's pieces from its first draw on.
  if (m_pieces.empty() && m_block.isNull()) m_pieces = extools::ReadStampImageData(*this);
  if (!m_pieces.empty()) {
    // A stamp with no object id yet is one being dragged and gets the outline only. Pieces that
    // cannot be decoded draw nothing, and the block is not used in their place.
    if (const std::shared_ptr<const Gdiplus::Bitmap> decoded = picture())
      DrawPicture(worldDraw, *decoded, m_position, m_rotation, m_scale.sx, objectId().isNull());
    return true;
  }
  if (!m_block.isNull()) return makeReference()->worldDraw(worldDraw);
  return true;
}

Qycore::ErrorStatus KvStampEntity::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  if (m_pieces.empty() && !m_block.isNull()) return makeReference()->getGeomExtents(extents);
  int width = 0, height = 0;
  // Without a picture the extents shrink to the position itself; the 10 by 10 substitute size is
  // not used here.
  if (!PictureSize(width, height)) width = height = 0;
  const double s = m_scale.sx;
  const QyGeVector3d half((width / 2) * s, (height / 2) * s, 0);
  extents.set(m_position - half, m_position + half);
  return Qycore::eOk;
}

// Gives one new entity, which the caller then owns: a reference to the block or, without a block,
// an invisible point at the position, so that the set is not empty.
Qycore::ErrorStatus KvStampEntity::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  if (m_block.isNull()) {
    auto* point = new QyDbPoint(m_position);
    point->setVisibility(QyDb::kInvisible);
    entitySet.append(point);
    return Qycore::eOk;
  }
  entitySet.append(makeReference().release());
  return Qycore::eOk;
}

Qycore::ErrorStatus KvStampEntity::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  // The rotation is carried through the transform as a unit vector, whose new direction and length
  // give the new rotation and the scale factor. From rotation 0, a quarter turn with doubling
  // makes it (0,2,0): the rotation becomes pi/2 and all three scale factors double.
  QyGeVector3d axis(std::cos(m_rotation), std::sin(m_rotation), 0);
  axis.transformBy(transform);
  m_position.transformBy(transform);
  const double factor = axis.length();
  if (factor > kSmallestFactor) {
    m_rotation = std::atan2(axis.y, axis.x);
    m_scale = QyGeScale3d(m_scale.sx * factor, m_scale.sy * factor, m_scale.sz * factor);
  }
  return Qycore::eOk;
}

// The order of the fields must match dwgInFields. A custom entity filer gets neither the base
// class's fields nor the pieces.
Qycore::ErrorStatus KvStampEntity::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const bool bridge = filer->filerType() == QyDb::kCustomEntityFiler;
  if (!bridge) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(kVersion);
  filer->writePoint3d(m_position);
  filer->writeHardPointerId(m_block);
  filer->writeScale3d(m_scale);
  filer->writeDouble(m_rotation);
  // Written for the custom entity filer as well, although no pieces follow, because the reader
  // takes a count in either case.
  filer->writeInt(static_cast<int>(m_pieces.size()));
  if (!bridge)
    for (const CString& piece : m_pieces) filer->writeString(piece.GetString());
  return filer->filerStatus();
}

Qycore::ErrorStatus KvStampEntity::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const bool bridge = filer->filerType() == QyDb::kCustomEntityFiler;
  if (!bridge) {
    const Qycore::ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = 1;
  filer->readInt(&version);
  filer->readPoint3d(&m_position);
  filer->readHardPointerId(&m_block);
  filer->readScale3d(&m_scale);
  filer->readDouble(&m_rotation);
  int count = 0;
  filer->readInt(&count);
  // The stamp's present pieces are left alone here, since this data brings none to replace them.
  if (bridge || version < 2) return filer->filerStatus();
  forgetPicture();
  m_pieces.clear();
  // The count comes from the data: more pieces than the data holds items means the data is not
  // what it says, and none is read (a stamp in a drawing then takes its record's pieces).
  if (count < 0 || count > filer->itemsLeft()) {
    filer->endData();
    return filer->filerStatus();
  }
  m_pieces.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const TCHAR* piece = nullptr;
    filer->readString(piece);
    // A missing piece makes the rest useless as a picture, so all are dropped rather than a part
    // kept.
    if (piece == nullptr) {
      m_pieces.clear();
      break;
    }
    m_pieces.emplace_back(piece);
  }
  return filer->filerStatus();
}

Qycore::ErrorStatus KvStampEntity::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                 QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_position);
  return Qycore::eOk;
}

// The indices can be ignored: the position is the only grip point given out.
Qycore::ErrorStatus KvStampEntity::moveGripPointsAt(const QyArray<int>&,
                                                    const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  m_position += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus KvStampEntity::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                  const QyGePoint3d&, const QyGeMatrix3d&,
                                                  QyArray<QyGePoint3d>& snapPoints,
                                                  QyArray<int>&) const {
  assertReadEnabled();
  // The position answers to the insertion snap alone; other modes add no point.
  if (mode == QyDb::kOsModeIns) snapPoints.append(m_position);
  return Qycore::eOk;
}
