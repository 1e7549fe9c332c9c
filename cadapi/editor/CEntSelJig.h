#pragma once
// Picking one entity: a jig whose dragged entity draws nothing and whose sampler asks for one
// point, run with the document's pending input options (keywords and flags set earlier with
// Kv::qyedInitGet), which the pick consumes whatever its outcome. Desktop family only.
#include <cstdint>

#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

// Never added to a database; draws nothing.
class CEntSelEntity : public QyDbEntity {
 public:
  bool worldDraw(QyGiWorldDraw*) override { return true; }
};

class CEntSelJig : public QyEdJig {
 public:
  // The kernel's special cursor over the display while the pick runs: the pick box.
  static constexpr int kPickCursorKind = 2;

  CEntSelJig() = default;
  ~CEntSelJig() override;

  // One point; stored when accepted.
  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return const_cast<CEntSelEntity*>(&m_entity); }

  // Runs the pick over the display: 0 with the picked point, 1 to 20 for a keyword (kept as the
  // document's last input), -4 for a keyword number without a keyword, or the drag's other
  // result. The prompt (null: none) goes to the command line first.
  DragStatus DoEntSel(QyGePoint3d& point, const TCHAR* prompt, void* display);

 private:
  CEntSelEntity m_entity;
  QyGePoint3d m_picked;
};

namespace Kv {
// Picks one entity of the active document with object snap and ortho off: 5100 with the
// entity's name and the point in the current user coordinate system, 5101 with the point alone
// when no entity lies there, -5005 for a keyword, -5002 cancelled, 5000 empty input, -5001
// otherwise and without an active document.
int qyedEntSel(const TCHAR* prompt, int32_t name[2], QyGePoint3d& point);
}  // namespace Kv
