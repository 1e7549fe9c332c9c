#pragma once
// The base of the plug-in's dimension entities: the factor applied to measured lengths, the
// text style of the dimension texts, and a drawing that explodes the dimension into plain
// lines and texts and draws those, so a dimension looks exactly like its pieces. It also makes
// the texts the dimensions share: the text of a measured segment and a label text.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbExtents;
class QyDbText;

class KvCADDimension : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvCADDimension)
 public:
  // The current annotation scale, no text style.
  KvCADDimension();
  ~KvCADDimension() override;
  KvCADDimension(const KvCADDimension&) = delete;
  KvCADDimension& operator=(const KvCADDimension&) = delete;

  // Draws the pieces of explode, each with its own line weight; true.
  bool worldDraw(QyGiWorldDraw* draw) override;
  // Except for the custom-entity filer (type 10), the entity part first (its failure is
  // returned); then version 1, the spare value, the annotation scale and the text style.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  double auxValue() const;
  double annotationScale() const;
  // Null leaves the texts on the database's default style.
  QyDbObjectId textStyleId() const;
  void setTextStyleId(const QyDbObjectId& style);

  // The text height: 12 view pixels of the current control in drawing units.
  static double TextHeight();
  // The dimension text of the segment: its length times the annotation scale, centred a third
  // of its height off the segment's middle on the side of the upward normal, never upside down;
  // the label, when given, stands before the number; a height below 0 is the text height.
  static QyDbText* makeSegmentText(const KvCADDimension& dim, const QyGePoint3d& start,
                                   const QyGePoint3d& end, const wchar_t* label = nullptr,
                                   double height = -1);
  // A text centred above the position, turned by the rotation, in the dimension's colour and
  // style.
  static QyDbText* makeLabelText(const KvCADDimension& dim, const CString& text, double height,
                                 const QyGePoint3d& position, double rotation = 0);

 protected:
  // The extents of the pieces explode gives; 20050 (as an entity without extents) when there
  // are none.
  Qycore::ErrorStatus piecesExtents(QyDbExtents& extents) const;
  // Gives the line its weight and then the dimension's colour.
  void styleLine(QyDbEntity* line, QyDb::LineWeight weight) const;

 private:
  double m_auxValue = 2.0;
  double m_annotationScale = 1.0;
  QyDbHardPointerId m_textStyleId;
};
