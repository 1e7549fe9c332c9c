#pragma once
// The distance prompt: a typed number, or two points whose distance is the answer. Without a
// base point the first answer is either the typed number or the base point for a second one;
// the caller learns whether the number was typed. Desktop family only.
#include "cadapi/editor/CKvGetValueJig.h"

// Never added to a database.
class CKvGetDistEntity : public CKvGetValueEntity {
 public:
  ~CKvGetDistEntity() override = default;
  // The line from the base point, then the callback's graphics at a cursor point.
  bool worldDraw(QyGiWorldDraw* draw) override;
};

class CKvGetDistJig : public CKvGetValueJig {
 public:
  CKvGetDistJig() = default;
  ~CKvGetDistJig() override = default;

  // Runs the prompt: 0 with the distance, or the drag's status. The base point is in user
  // coordinates (null: none); typed (may be null) tells whether the answer was a typed number.
  DragStatus GetDist(const KvPromptJigFrame& frame, const double* base, const TCHAR* prompt,
                     QyEdGetPointWorldDraw* callback, double& distance, bool* typed);

 private:
  CKvGetValueEntity* NewEntity() const override { return new CKvGetDistEntity(); }
  DragStatus AcquireValue(const CKvGetValueEntity& e, double& value, bool& typed,
                          bool& mayBePoint) override;
  double Measure(const QyGePoint3d& base, const QyGePoint3d& point) const override;
  // By the prompt's flags: 0x400 a rubber band, 0x800 a rectangle.
  int SecondDragKind(const KvPromptJigFrame& frame) const override;
};

namespace Kv {
// The body of Kv::qyedGetDist and Kv::qyedGetReal: an input result, the distance in out on
// 5100.
int qyedGetRealImp(const double* base, const TCHAR* prompt, double* out,
                   QyEdGetPointWorldDraw* callback, bool* typed);
}  // namespace Kv
