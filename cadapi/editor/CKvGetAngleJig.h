#pragma once
// The angle prompt: a typed angle (degrees on the command line, radians out), or two points
// whose direction counter-clockwise from the X axis is the angle. Without a base point the
// first answer is either the typed angle or the base point for a second one. Desktop family
// only.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class KvPromptJigFrame;

// Never added to a database.
class CKvGetAngleEntity : public QyDbEntity {
 public:
  ~CKvGetAngleEntity() override = default;
  // With a callback only its graphics at the cursor, without one the line from the base.
  bool worldDraw(QyGiWorldDraw* draw) override;

  double m_value = 0.0;  // radians
  QyGePoint3d m_basePoint;
  QyGePoint3d m_secondPoint;
  bool m_hasBase = false;
  bool m_typed = false;
  QyEdGetPointWorldDraw* m_callback = nullptr;
  bool m_pointGiven = false;  // the second point came from the cursor
};

class CKvGetAngleJig : public QyEdJig {
 public:
  CKvGetAngleJig() = default;
  ~CKvGetAngleJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_entity; }

  // Runs the prompt: 0 with the angle in radians, or the drag's status. The base point is in
  // user coordinates (null: none).
  DragStatus GetAngle(const KvPromptJigFrame& frame, const double* base, const TCHAR* prompt,
                      QyEdGetPointWorldDraw* callback, double& angle);

 private:
  CKvGetAngleEntity* m_entity = nullptr;
};

namespace Kv {
// The body of Kv::qyedGetAngle: an input result, the angle in out on 5100.
int qyedGetAngleImp(const double* base, const TCHAR* prompt, double* out,
                    QyEdGetPointWorldDraw* callback);
}  // namespace Kv
