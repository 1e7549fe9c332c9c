/*
 * Gives review marks their common label: a leader line from an anchor to the label point, with a
 * status flag and a text box at its end. Drawing and exploding share one path, since worldDraw
 * asks explode for plain entities and draws those. The flag and the text box hold positions of
 * their own, which AppendLabelParts renews from the label point each time the pieces are built.
 * The stored fields have a fixed order that dwgOutFields and dwgInFields must both keep.
 */
#include "plugins/cadtools/review/CKvBaseMark.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyRxClass.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/cadtools/review/KvMarkParts.h"

namespace CKvReviewcomments {
namespace {

constexpr unsigned short kTextColour = 7;

// Compares the exact class name, so an entity of a class derived from these does not count as
// text. An entity without a class description gives an empty name and is not text either.
bool IsText(const QyDbEntity& piece) {
  const CString name = piece.isA() != nullptr ? CString(piece.isA()->name()) : CString();
  return name == CString(L"QyDbText") || name == CString(L"QyDbMText");
}

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvBaseMark)
void CKvBaseMark::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvBaseMark::CKvBaseMark()
    : m_anchor(std::make_unique<QyGePoint3d>(0, 0, 0)),
      m_statusFlag(std::make_unique<CKvStatuMark>()),
      m_textBox(std::make_unique<CKvTextBoxMark>()) {}

// Defined here, where the part types are complete, because unique_ptr needs the full types to
// delete them.
CKvBaseMark::~CKvBaseMark() = default;

void CKvBaseMark::setLabelPoint(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_labelPoint = point;
}

bool CKvBaseMark::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  QyArray<void*> pieces;
  explode(pieces);
  QyGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  traits.setColor(kTextColour);
  for (int i = 0; i < pieces.length(); ++i) {
    // The pieces are created with new for this one drawing and belong to the caller of explode;
    // holding each in a unique_ptr frees it after it is drawn.
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[i]));
    const bool text = IsText(*piece);
    // Text is drawn in the fixed text colour whatever its own is, while the other pieces keep
    // theirs.
    traits.setColor(text ? kTextColour : piece->colorIndex());
    traits.setDrawOrder(text ? 1 : 0);
    piece->worldDraw(worldDraw);
  }
  return true;
}

// An unplaced label adds nothing. The method is const yet changes the flag and the text box, which
// it can do because they are held through pointers.
void CKvBaseMark::AppendLabelParts(QyArray<void*>& entitySet) const {
  if (!labelPlaced()) return;
  // The line passes to whoever receives the set, which has to delete it or hand it on.
  entitySet.append(new QyDbLine(*m_anchor, m_labelPoint));
  // A label level with its anchor counts as below: with the anchor at y = 10, a label at 12 gives
  // 1 and one at 10 gives 0.
  const bool above = m_labelPoint.y > m_anchor->y;
  m_statusFlag->m_above = above ? 1 : 0;
  m_statusFlag->m_position = m_labelPoint;
  m_textBox->m_placement = above ? 1 : 0;
  m_textBox->m_position = m_labelPoint;
  m_statusFlag->explode(entitySet);
  m_textBox->explode(entitySet);
}

void CKvBaseMark::AppendLabelFor(const QyDbPolyline& outline, QyArray<void*>& entitySet) const {
  if (!labelPlaced()) return;
  // The anchor is chosen anew on each call, so the leader can jump to another vertex when the
  // label is moved round the outline.
  SetAnchor(NearestVertex(outline, m_labelPoint));
  AppendLabelParts(entitySet);
}

Qycore::ErrorStatus CKvBaseMark::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  AppendLabelParts(entitySet);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvBaseMark::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  Qycore::ErrorStatus status = WriteEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  // The fields carry no names, only their order. A field added, dropped or moved here needs the
  // same change in dwgInFields, or all later reads are shifted.
  filer->writeInt(kFirstVersion);
  filer->writePoint3d(m_labelPoint);
  filer->writePoint3d(*m_anchor);
  // The count goes before the names so that the reader knows how many strings to take: two
  // reviewers are stored as 2 and then two strings.
  filer->writeInt(static_cast<int>(m_reviewers.size()));
  for (const CString& reviewer : m_reviewers) filer->writeString(reviewer.GetString());
  filer->writeString(m_feedback.GetString());
  status = m_statusFlag->dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  return m_textBox->dwgOutFields(filer);
}

Qycore::ErrorStatus CKvBaseMark::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  Qycore::ErrorStatus status = ReadEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  int version = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_labelPoint);
  filer->readPoint3d(m_anchor.get());
  const int count = ReadCount(filer);
  // A negative count ends the read with an error. The label point and the anchor have already been
  // replaced by then, while the reviewers and the feedback are still the old ones.
  if (count < 0) {
    filer->endData();
    return Qycore::eInvalidInput;
  }
  // Cleared first so that reading into a mark that already has reviewers replaces them instead of
  // adding to them.
  m_reviewers.clear();
  for (int i = 0; i < count; ++i) {
    const TCHAR* text = nullptr;
    filer->readString(text);
    m_reviewers.emplace_back(text != nullptr ? text : _T(""));
  }
  const TCHAR* feedback = nullptr;
  filer->readString(feedback);
  m_feedback = feedback != nullptr ? CString(feedback) : CString();
  status = m_statusFlag->dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  return m_textBox->dwgInFields(filer);
}

Qycore::ErrorStatus CKvBaseMark::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                               QyArray<int>&) const {
  assertReadEnabled();
  // This is the mark's only grip here, so it has index 0, the index moveGripPointsAt tests for.
  points.append(m_labelPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvBaseMark::moveGripPointsAt(const QyArray<int>& indices,
                                                  const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  // Only the label point moves. The flag, the text box and the leader's end follow when
  // AppendLabelParts next runs.
  if (indices.length() > 0 && indices[0] == 0) m_labelPoint += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvBaseMark::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbExtents box, flag;
  m_textBox->getGeomExtents(box);
  m_statusFlag->getGeomExtents(flag);
  extents.set(box.minPoint(), flag.maxPoint());
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvBaseMark::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  // An unplaced label stays unplaced: only a placed one has a place to move.
  if (labelPlaced()) m_labelPoint.transformBy(transform);
  m_anchor->transformBy(transform);
  // The parts are transformed as well because getGeomExtents asks them directly, possibly before
  // the next drawing renews their positions.
  m_statusFlag->transformBy(transform);
  m_textBox->transformBy(transform);
  return Qycore::eOk;
}

void CKvBaseMark::AppendEndSnaps(QyDb::OsnapMode mode, QyArray<QyGePoint3d>& snapPoints) const {
  // Only the end point mode offers the label point; the other modes add nothing, and
  // getOsnapPoints still returns eOk.
  if (mode == QyDb::kOsModeEnd) snapPoints.append(m_labelPoint);
}

Qycore::ErrorStatus CKvBaseMark::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                const QyGePoint3d&, const QyGeMatrix3d&,
                                                QyArray<QyGePoint3d>& snapPoints,
                                                QyArray<int>&) const {
  assertReadEnabled();
  AppendEndSnaps(mode, snapPoints);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
