#pragma once
// The drag-draw of a mark whose points are being picked: the cursor point goes to the mark
// through the callback, then the mark draws itself.
#include <functional>
#include <utility>

#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

namespace CKvReviewcomments {

template <class T>
class CKvMultiPtWorldDraw : public QyEdGetPointWorldDraw {
 public:
  using PointCallback = std::function<void(const QyGePoint3d&)>;

  CKvMultiPtWorldDraw(T* entity, PointCallback callback)
      : m_entity(entity), m_callback(std::move(callback)) {}

  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override {
    m_callback(point);
    m_entity->worldDraw(draw);
    return true;
  }

  void setCallback(PointCallback callback) { m_callback = std::move(callback); }

 private:
  T* m_entity;
  PointCallback m_callback;
};

}  // namespace CKvReviewcomments
