#pragma once
// The multi-line text: contents with inline format codes, placed at a location, wrapped to a
// width, aligned by one of nine attachment points and drawn line by line. It keeps no glyphs,
// only a list of laid-out fragments, which the layout rebuilds from the contents on the first
// draw after a change; drawing, extents, explode and transforms all work on the fragments.
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/text/QyDbMTextColumns.h"
#include "cadapi/text/QyDbMTextFragment.h"
#include "platform/win/CString.h"

class QyDbMText;
class QyGeMatrix3d;

namespace QyDb {
enum LineSpacingStyle : int32_t { kAtLeast = 1, kExactly = 2 };
}  // namespace QyDb

class QyDbMTextImp {
 public:
  QyDbMTextImp() = default;
  QyDbMTextImp(const QyDbMTextImp&) = delete;
  QyDbMTextImp& operator=(const QyDbMTextImp&) = delete;
  virtual ~QyDbMTextImp() = default;

  // Copies the data and the fragments of another text.
  void CopyFrom(const QyDbMTextImp& other);

  const std::vector<QyDbMTextFragment>& getTextFragment() const { return m_fragments; }
  void AddTextFragment(const QyDbMTextFragment& fragment) { m_fragments.push_back(fragment); }
  void AddTextFragment(QyDbMTextFragment&& fragment) { m_fragments.push_back(std::move(fragment)); }
  void SetIsUpTextFragment(bool on) { m_isUpTextFragment = on; }
  bool IsUpTextFragment() const { return m_isUpTextFragment; }
#ifdef KV_SERVER_FAMILY
  // Set while a QyDbMTextImpTmpDisabledObjectCloseProc holds the implementation; it travels
  // with CopyFrom.
  bool IsObjectCloseProcDisabled() const { return m_disableObjectCloseProc; }
  void SetObjectCloseProcDisabled(bool on) { m_disableObjectCloseProc = on; }
#endif
  // Every carriage return and line feed pair of the contents becomes "\P".
  void relpaceLineBreak();
  // The first fragment's location, or the text's location without fragments.
  QyGePoint3d getOCSPostion() const;
  // Whether the fragment texts of the two texts, each trimmed, differ.
  bool compareContent(QyDbMText* other) const;
  // `in` without its colour codes; whether any was removed. An empty `in` leaves `out`.
  static bool ModifyMtextColor(const CString& in, CString& out);

  // Lays the text out again into a fresh fragment list. The flag that asks for a rebuild is
  // cleared only when the layout could run.
  void RecomputeMText(QyDbMText* owner);
  // Gives the fragments and the mask back; whatever reads them next lays the text out again
  // first (EnsureLaidOut).
  void ReleaseLayout();
  // Lays out a text whose layout was given back; nothing otherwise.
  void EnsureLaidOut(QyDbMText* owner);
  bool IsLayoutReleased() const { return m_layoutReleased; }
  // The world box of the fragments measured with the fonts the drawing uses; 163 when the
  // style cannot be opened, 291 when nothing measures. The corners are optional.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents, const QyDbObjectId& style,
                                     QyGePoint3d* c1 = nullptr, QyGePoint3d* c2 = nullptr,
                                     QyGePoint3d* c3 = nullptr, QyGePoint3d* c4 = nullptr) const;
  bool worldDraw(QyGiWorldDraw* worldDraw, const QyDbObjectId& style, QyDbMText* owner);
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet, const QyDbObjectId& style,
                              QyDbMText* owner);
  Qycore::ErrorStatus InnerTransformBy(const QyGeMatrix3d& matrix);

  std::vector<QyDbMTextFragment> m_fragments;
  QyGePoint3d m_location{0, 0, 0};
  QyGeVector3d m_direction{1, 0, 0};
  double m_rotation = 0.0;
  double m_width = 100000.0;
  double m_textHeight = 1.0;
  int32_t m_attachment = 1;
  int32_t m_flowDirection = 1;
  CString m_contents;
  double m_lineSpacingFactor = 1.0;
  int32_t m_lineSpacingStyle = 1;
  QyDbMTextColumns m_columns;
  QyDbMTextBackground m_background;
  // The background mask the layout made: four corners a rectangle, in outline order, placed
  // like the fragments.
  std::vector<QyGePoint3d> m_maskCorners;
  bool m_isUpTextFragment = true;
  // Set by ReleaseLayout until the next layout: the empty fragment list is not the layout.
  bool m_layoutReleased = false;
  double m_cachedExtents[4] = {0, 0, 0, 0};
#ifdef KV_SERVER_FAMILY
  bool m_disableObjectCloseProc = false;
#endif
};

#ifdef KV_SERVER_FAMILY
// Disables the close processing of a multi-line text's implementation for its lifetime: the
// constructor sets the implementation's flag and the destructor clears it (to false, whatever
// it was before). A copy holds the same implementation.
class QyDbMTextImpTmpDisabledObjectCloseProc {
 public:
  explicit QyDbMTextImpTmpDisabledObjectCloseProc(QyDbMTextImp* imp) : m_imp(imp) {
    if (m_imp != nullptr) m_imp->SetObjectCloseProcDisabled(true);
  }
  QyDbMTextImpTmpDisabledObjectCloseProc(const QyDbMTextImpTmpDisabledObjectCloseProc&) = default;
  QyDbMTextImpTmpDisabledObjectCloseProc& operator=(const QyDbMTextImpTmpDisabledObjectCloseProc&) =
      default;
  ~QyDbMTextImpTmpDisabledObjectCloseProc() {
    if (m_imp != nullptr) m_imp->SetObjectCloseProcDisabled(false);
  }

 private:
  QyDbMTextImp* m_imp;
};
#endif

// Lays the text out into its fragment list without clearing it and without touching the
// rebuild flag: the layout result (0 done, 253 nothing to lay out), or 0 when the scratch
// block was not available.
int ComputeMTextFragments(QyDbMText* text);

class QyDbMText : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbMText)
 public:
  enum AttachmentPoint : int32_t {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };
  enum FlowDirection : int32_t { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

  QyDbMText();
  ~QyDbMText() override;

  // A copy with the same fragments that is not laid out again.
  QyRxObject* clone() const override;
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                bool isPrimary = true) const override;
  // Fragments read with a drawing are kept as read.
  void objectClose(const QyDbObject* object) override;
  // The fragments are rebuilt before the next draw.
  void modified(const QyDbObject* object) override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // One single-line text per fragment; 3 when nothing was appended.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
#ifndef KV_SERVER_FAMILY
  // Reflected so that it stays readable; 3 for equal points.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
  // 16-bit contents; stored like setContents.
  int _setContents(const unsigned short* text);
  // Width and height of the world extents; 0 when there are none.
  double actualWidth();
  double actualHeight(QyGiWorldDraw* worldDraw = nullptr);
#endif

  // Lays the text out again at once; 0.
  Qycore::ErrorStatus reCompute();
  // Gives the laid-out fragments back (a drawn and saved drawing needs them no more); a later
  // draw, extents, explode, transform, copy or save lays the text out again. Not a change.
  void releaseLayout();
  Qycore::ErrorStatus InnerTransformBy(const QyGeMatrix3d& transform);

  QyGePoint3d location() const;
  Qycore::ErrorStatus setLocation(const QyGePoint3d& point);
  // The X axis turned by the rotation; the stored direction is only filed.
  QyGeVector3d direction() const;
  Qycore::ErrorStatus setDirection(const QyGeVector3d& direction);
  double rotation() const;
  Qycore::ErrorStatus setRotation(double angle);
  double width() const;
  Qycore::ErrorStatus setWidth(double width);
  double textHeight() const;
  Qycore::ErrorStatus setTextHeight(double height);
  AttachmentPoint attachment() const;
  Qycore::ErrorStatus setAttachment(AttachmentPoint point);
  FlowDirection flowDirection() const;
  Qycore::ErrorStatus setFlowDirection(FlowDirection direction);
  double lineSpacingFactor() const;
  Qycore::ErrorStatus setLineSpacingFactor(double factor);
  QyDb::LineSpacingStyle lineSpacingStyle() const;
  Qycore::ErrorStatus setLineSpacingStyle(QyDb::LineSpacingStyle style);
  CString contents() const;
  // Stores the contents; 1.
  int setContents(LPCTSTR text);

  // The columns the text flows in and the mask drawn behind it.
  const QyDbMTextColumns& columns() const;
  Qycore::ErrorStatus setColumns(const QyDbMTextColumns& columns);
  const QyDbMTextBackground& background() const;
  Qycore::ErrorStatus setBackground(const QyDbMTextBackground& background);
  QyDbMTextImp* mtextImp() const { return m_mtextImp; }

 private:
  // Write check with the modified notice, and the fragments marked for a rebuild.
  void Change();

  QyDbMTextImp* m_mtextImp;
};
