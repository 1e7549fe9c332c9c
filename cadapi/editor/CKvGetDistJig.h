#pragma once
// The distance prompt: a typed number, or two points whose distance is the answer. Without a
// base point the first answer is either the typed number or the base point for a second one;
// the caller learns whether the number was typed. Desktop family only.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class KvPromptJigFrame;

// Never added to a database.
class CKvGetDistEntity : public QyDbEntity {
 public:
  ~CKvGetDistEntity() override = default;
  // The line from the base point, then the callback's graphics at a cursor point.
  bool worldDraw(QyGiWorldDraw* draw) override;

  double m_value = 0.0;
  QyGePoint3d m_basePoint;
  QyGePoint3d m_secondPoint;
  bool m_hasBase = false;
  bool m_typed = false;
  QyEdGetPointWorldDraw* m_callback = nullptr;
  bool m_pointGiven = false;  // the second point came from the cursor
};

class CKvGetDistJig : public QyEdJig {
 public:
  CKvGetDistJig() = default;
  ~CKvGetDistJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_entity; }

  // Runs the prompt: 0 with the distance, or the drag's status. The base point is in user
  // coordinates (null: none); typed (may be null) tells whether the answer was a typed number.
  DragStatus GetDist(const KvPromptJigFrame& frame, const double* base, const TCHAR* prompt,
                     QyEdGetPointWorldDraw* callback, double& distance, bool* typed);

 private:
  CKvGetDistEntity* m_entity = nullptr;
};

namespace Kv {
// The body of Kv::qyedGetDist and Kv::qyedGetReal: an input result, the distance in out on
// 5100.
int qyedGetRealImp(const double* base, const TCHAR* prompt, double* out,
                   QyEdGetPointWorldDraw* callback, bool* typed);
}  // namespace Kv
