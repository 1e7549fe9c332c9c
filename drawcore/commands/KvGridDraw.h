#pragma once
// The grid of a control's model view. It is no entity: whenever the CAD API draws a layout
// viewport's custom background it asks the database's reactors to draw theirs, and this one
// draws the grid there from GRIDMODE and SNAPUNIT, as dots or (KvDrawData::drawGridLine) as
// lines. The grid covers a region of six view sizes around the view as it was when drawn, so
// Update has the background drawn again after the view moved or the grid settings changed.
#include <cstdint>

#include "cadapi/database/QyDbDatabase.h"

class KvDocArx;
class KvDocBase;
class QyGePoint2d;

class KvGridDraw : public QyDbDatabaseReactor {
 public:
  // The control's document, not owned; it adds the reactor to its database and keeps it.
  explicit KvGridDraw(KvDocArx* document);
  ~KvGridDraw() override;
  KvGridDraw(const KvGridDraw&) = delete;
  KvGridDraw& operator=(const KvGridDraw&) = delete;
  // The grid of a document, for the view tools that move its view; null for a document without.
  static KvGridDraw* Of(const KvDocBase* document);

  // Marks the current viewport's custom background modified (undo recording off), so that it is
  // drawn again with the next display update; false in paper space, without a background or
  // when it cannot be opened.
  bool Update();

  // Draws the grid of the model layout of the control's database; anything else, GRIDMODE 0, a
  // spacing under 1e-6 or an extreme zoom draws nothing.
  void WordDrawBackGround(const QyDbDatabase* database, QyGiWorldDraw* draw,
                          QyDbObjectId layoutId) override;

  // At most this many columns and as many rows are drawn. Far from the origin a spacing can be
  // smaller than the step between two neighbouring doubles, where adding it leaves the
  // coordinate as it was; the columns are counted, never stepped to, so the drawing ends.
  static constexpr int64_t kMaxLinesPerAxis = 10000;

  // What the grid covers, in drawing units: the top-left grid point, the spacings and the
  // number of columns and rows. False when nothing is to be drawn.
  struct Area {
    double left = 0.0;
    double top = 0.0;
    double sx = 0.0;
    double sy = 0.0;
    int64_t columns = 0;
    int64_t rows = 0;
  };
  // The area for the spacings, the pixel size (drawing units per pixel), the larger side of
  // the view in pixels and the drawing point of the view pixel (-2 side, -2 side); `asLines`
  // picks the closer spacing of lines.
  static bool ComputeArea(double sx, double sy, double pixelSize, double side,
                          const QyGePoint2d& start, bool asLines, Area& area);

 private:
  KvDocArx* m_document;
};
