#pragma once
// The single-line text: one string in one text style, placed by a position and an alignment
// point and shaped by rotation, height, width factor, oblique angle, two mirror flags and a
// horizontal and a vertical mode. Setters only store their value and raise the realign flag;
// the position of a justified text (or the rotation and height or width factor of an aligned
// or fit text) is worked out again from the alignment point when the text is closed.
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "platform/win/CString.h"

class QyDbText;

class QyDbTextImp {
 public:
  QyDbTextImp() = default;
  QyDbTextImp(const QyDbTextImp&) = delete;
  QyDbTextImp& operator=(const QyDbTextImp&) = delete;
  virtual ~QyDbTextImp() = default;

  // Clears the realign flag, resolves a null style through the database (3 without one) and
  // realigns; 0 whatever the alignment found.
  Qycore::ErrorStatus AdjustAlignment(const QyDbObjectId& style, const QyDbDatabase* database);
  // The position (or rotation and height or width factor) from the alignment point.
  void ComputeAlignment(const QyDbObjectId& style);
  // The height, width factor and rotation the text (or the substitute string in its place)
  // is drawn with: an aligned or fit text on its baseline spans its two points whatever it
  // holds (a text read from a file keeps what the file gave it), as its realignment would
  // shape it; any other text as it is.
  struct Shape {
    double height, widthFactor, rotation;
  };
  Shape DrawnShape(const QyDbObjectId& style, LPCTSTR substitute = nullptr) const;
  // The plan box of the string (the substitute when given) in the text's modes; a negative
  // rotation is the text's own, and the box is then where the string is drawn. 291 when
  // nothing can be measured.
  Qycore::ErrorStatus ComputeTextBox(QyDbExtents& extents, const QyDbObjectId& style,
                                     const QyDbEntity* entity, LPCTSTR substitute,
                                     double rotation) const;
  // Draws the text through the world draw; false when no text style can be found or opened.
  bool Draw(QyGiWorldDraw* worldDraw, const QyDbObjectId& style, const QyGeVector3d& normal) const;
  // The server family's drawing: by the text's own style only (false for a null one), placed
  // by the justification in the plane.
  bool DrawFlat(QyGiWorldDraw* worldDraw, const QyDbObjectId& style,
                const QyGeVector3d& normal) const;

  QyGePoint3d m_position{0, 0, 0};
  QyGePoint3d m_alignment{0, 0, 0};
  double m_oblique = 0.0;
  double m_rotation = 0.0;
  double m_height = 1.0;
  double m_widthFactor = 1.0;
  CString m_text;
  int32_t m_horz = QyDb::kTextLeft;
  int32_t m_vert = QyDb::kTextBottom;
  bool m_mirrorX = false;
  bool m_mirrorY = false;
  bool m_realign = false;
  // The last box that the extents measured (min x, min y, max x, max y).
  double m_box[4] = {0, 0, 0, 0};
};

class QyDbText : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbText)
 public:
  QyDbText();
  // Raises the realign flag; the alignment point starts at the position.
  QyDbText(const QyGePoint3d& position, LPCTSTR text, const QyDbObjectId& style = QyDbObjectId(),
           double height = 0.0, double rotation = 0.0);
  ~QyDbText() override;

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Realigns a text whose realign flag is up, except while a drawing is read; the flag is
  // cleared either way.
  void objectClose(const QyDbObject* object) override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Both points by the matrix; rotation and height follow the image of a 10-unit X vector.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
#ifndef KV_SERVER_FAMILY
  // 1 without a host; otherwise the host's curves (3 when it fails).
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  void recordGraphicsModified(bool on = true) override;
  // Reflected so that it stays readable (defined with the mirror rules); 3 for equal points.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
#endif
  // Only the insertion point mode answers, with the position.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  // A null database means the text's own; 3 when there is neither a style nor a database.
  virtual Qycore::ErrorStatus adjustAlignment(const QyDbDatabase* database = nullptr);

  QyGePoint3d position() const;
  Qycore::ErrorStatus setPosition(const QyGePoint3d& point);
  QyGePoint3d alignmentPoint() const;
  Qycore::ErrorStatus setAlignmentPoint(const QyGePoint3d& point);
  double oblique() const;
  // Does not raise the realign flag.
  Qycore::ErrorStatus setOblique(double angle);
  double rotation() const;
  Qycore::ErrorStatus setRotation(double angle);
  double height() const;
  Qycore::ErrorStatus setHeight(double height);
  double widthFactor() const;
  Qycore::ErrorStatus setWidthFactor(double factor);
  bool isMirroredInX() const;
  Qycore::ErrorStatus mirrorInX(bool on);
  bool isMirroredInY() const;
  Qycore::ErrorStatus mirrorInY(bool on);
  QyDb::TextHorzMode horizontalMode() const;
  Qycore::ErrorStatus setHorizontalMode(QyDb::TextHorzMode mode);
  QyDb::TextVertMode verticalMode() const;
  Qycore::ErrorStatus setVerticalMode(QyDb::TextVertMode mode);
  // A copy from the C heap that the caller frees with free(); empty when there is no text.
  TCHAR* textString() const;
  const TCHAR* textStringConst() const;
  Qycore::ErrorStatus setTextString(const TCHAR* text);

  // Whether the next close realigns the text.
  bool isRealignPending() const { return m_textImp->m_realign; }
  QyDbTextImp* textImp() const { return m_textImp; }

 protected:
  // Write check, modified notification, and the realign flag raised.
  void ChangeGeometry();

 private:
  QyDbTextImp* m_textImp;
};
