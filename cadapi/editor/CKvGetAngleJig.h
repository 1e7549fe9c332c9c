#pragma once
// The angle prompt: a typed angle (degrees on the command line, radians out), or two points
// whose direction counter-clockwise from the X axis is the angle. Without a base point the
// first answer is either the typed angle or the base point for a second one. Desktop family
// only.
#include "cadapi/editor/CKvGetValueJig.h"

// The angle in radians. Never added to a database.
class CKvGetAngleEntity : public CKvGetValueEntity {
 public:
  ~CKvGetAngleEntity() override = default;
  // With a callback only its graphics at the cursor, without one the line from the base.
  bool worldDraw(QyGiWorldDraw* draw) override;
};

class CKvGetAngleJig : public CKvGetValueJig {
 public:
  CKvGetAngleJig() = default;
  ~CKvGetAngleJig() override = default;

  // Runs the prompt: 0 with the angle in radians, or the drag's status. The base point is in
  // user coordinates (null: none).
  DragStatus GetAngle(const KvPromptJigFrame& frame, const double* base, const TCHAR* prompt,
                      QyEdGetPointWorldDraw* callback, double& angle);

 private:
  CKvGetValueEntity* NewEntity() const override { return new CKvGetAngleEntity(); }
  DragStatus AcquireValue(const CKvGetValueEntity& e, double& value, bool& typed,
                          bool& mayBePoint) override;
  double Measure(const QyGePoint3d& base, const QyGePoint3d& point) const override;
  int SecondDragKind(const KvPromptJigFrame&) const override { return 1; }
};

namespace Kv {
// The body of Kv::qyedGetAngle: an input result, the angle in out on 5100.
int qyedGetAngleImp(const double* base, const TCHAR* prompt, double* out,
                    QyEdGetPointWorldDraw* callback);
}  // namespace Kv
