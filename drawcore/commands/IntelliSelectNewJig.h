#pragma once
// The drag that takes the second corner of a window selection: every sampled point moves the
// band's second corner there; the accepted one ends the drag.
#include "cadapi/editor/QyEdJig.h"

class IntelliSelectNewEnt;
class KvDocArx;

class IntelliSelectNewJig : public QyEdJig {
 public:
  // Takes the entity.
  explicit IntelliSelectNewJig(IntelliSelectNewEnt* entity);
  ~IntelliSelectNewJig() override;
  IntelliSelectNewJig(const IntelliSelectNewJig&) = delete;
  IntelliSelectNewJig& operator=(const IntelliSelectNewJig&) = delete;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override;
  IntelliSelectNewEnt* Band() const { return m_entity; }

  // Drags the band from the document's selection's first corner, in the view's twist, and
  // selects with the two corners when a point is given (the keys held then decide); the drag's
  // status.
  static DragStatus Run(KvDocArx* document);

 private:
  IntelliSelectNewEnt* m_entity;
};
