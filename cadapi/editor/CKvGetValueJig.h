#pragma once
// What the angle and the distance prompt share: a typed value, or two points whose angle or
// distance is the answer. Without a base point the first answer is either the typed value or
// the base point for a second one. The subclasses read the typed value, measure two points and
// draw the cursor's graphics. Desktop family only.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class KvPromptJigFrame;

// The state of one drag. Never added to a database.
class CKvGetValueEntity : public QyDbEntity {
 public:
  ~CKvGetValueEntity() override = default;

  double m_value = 0.0;
  QyGePoint3d m_basePoint;
  QyGePoint3d m_secondPoint;
  bool m_hasBase = false;
  bool m_typed = false;
  QyEdGetPointWorldDraw* m_callback = nullptr;
  bool m_pointGiven = false;  // the second point came from the cursor
};

class CKvGetValueJig : public QyEdJig {
 public:
  ~CKvGetValueJig() override;

  DragStatus sampler() override;
  bool update() override { return true; }
  QyDbEntity* entity() const override { return m_entity; }

 protected:
  CKvGetValueJig() = default;
  // Runs the prompt: 0 with the value, or the drag's status. The base point is in user
  // coordinates (null: none); typed (may be null) tells whether the answer was typed.
  DragStatus Run(const KvPromptJigFrame& frame, const double* base, const TCHAR* prompt,
                 QyEdGetPointWorldDraw* callback, double& value, bool* typed);

 private:
  // A new drag state of the subclass's kind (it draws the cursor's graphics).
  virtual CKvGetValueEntity* NewEntity() const = 0;
  // Reads a typed value (measured from the base point when there is one). typed says whether
  // the value was typed; mayBePoint whether a point the cursor gave may have answered it.
  virtual DragStatus AcquireValue(const CKvGetValueEntity& e, double& value, bool& typed,
                                  bool& mayBePoint) = 0;
  // The value two points give.
  virtual double Measure(const QyGePoint3d& base, const QyGePoint3d& point) const = 0;
  // The drag kind of the drag from the base point.
  virtual int SecondDragKind(const KvPromptJigFrame& frame) const = 0;

  CKvGetValueEntity* m_entity = nullptr;
};
