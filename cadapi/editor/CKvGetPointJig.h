#pragma once
// The point prompt: a rubber band from the base point to the cursor and the caller's own
// graphics at the cursor. Points come and go in the user coordinate system of the drawing;
// the jig itself works in drawing coordinates. Desktop family only.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class KvPromptJigFrame;

// Never added to a database.
class CKvGetPointEntity : public QyDbEntity {
 public:
  ~CKvGetPointEntity() override = default;
  // The line from the base point when there is one, then the callback at the cursor.
  bool worldDraw(QyGiWorldDraw* draw) override;

  QyGePoint3d m_basePoint;
  bool m_hasBase = false;
  QyEdGetPointWorldDraw* m_callback = nullptr;
  QyGePoint3d m_currentPoint;
  bool m_currentValid = false;
};

class CKvGetPointJig : public QyEdJig {
 public:
  // The touch type of the pending input options: the acquire flags for touch events.
  explicit CKvGetPointJig(int touchType = 0) : m_touchType(touchType) {}
  ~CKvGetPointJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_entity; }

  // Runs the prompt: 0 with the point (user coordinates, or drawing ones with world set;
  // z is 0), or the drag's status. With a base point (user coordinates) a database is
  // needed, else the prompt is cancelled at once.
  DragStatus GetPoint(const KvPromptJigFrame& frame, const double* base, const TCHAR* prompt,
                      QyEdGetPointWorldDraw* callback, bool world, QyGePoint3d& result);

 private:
  CKvGetPointEntity* m_entity = nullptr;
  int m_touchType;
};

namespace Kv {
// The body of Kv::qyedGetPoint: an input result, the point in out on 5100.
int qyedGetPointImp(const double* base, const TCHAR* prompt, double out[3],
                    QyEdGetPointWorldDraw* callback, bool world);
}  // namespace Kv
