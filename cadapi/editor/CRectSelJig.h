#pragma once
// The corner prompt: a rectangle from a first corner to the cursor, held to a width-to-height
// ratio when one is given. Desktop family only.
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

// Never added to a database.
class CRectSelEnt : public QyDbEntity {
 public:
  ~CRectSelEnt() override = default;
  // While the first corner is placed, a cross through it; then the rectangle's edges.
  bool worldDraw(QyGiWorldDraw* draw) override;
  // The first corner while it is placed; then the second, which with a ratio follows the
  // cursor along the axis it moved further on, the other side of the rectangle made to fit.
  void SetPoint(const QyGePoint3d& point);

  QyGePoint3d m_firstCorner;
  QyGePoint3d m_secondCorner;
  bool m_placingFirst = true;
  double m_ratio = 0.0;  // width to height, not negative; 0 free
};

class CRectSelJig : public QyEdJig {
 public:
  CRectSelJig() = default;
  ~CRectSelJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<CRectSelEnt*>(&m_entity); }
  const CRectSelEnt& Rectangle() const { return m_entity; }

  // Runs the prompt with the pending input options: 0 with the second corner (user
  // coordinates, like the first), 1 to 20 for a keyword (kept as the document's input
  // string), -4 for a keyword number without a keyword, or the drag's other status. An empty
  // prompt asks for the rectangle's second point; the ratio's sign is not used.
  DragStatus GetCorner(const QyGePoint3d& first, QyGePoint3d& second, const TCHAR* prompt,
                       double ratio);

 private:
  CRectSelEnt m_entity;
};
