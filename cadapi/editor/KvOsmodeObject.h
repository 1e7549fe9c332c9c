#pragma once
// The markers of object snap, drawn over the view as temporary display objects of the
// document's current display: the snap marker of the point a click will take, the marker of a
// tracked point that the current tracking solution uses, and the small white cross left at a
// candidate too far from the cursor to win, which the cursor can later snap to directly.
// Objects are found and deleted by their exact class. Desktop family only.
#include <typeinfo>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvTempDisplayObject.h"

// A marker at a view point with its snap mode number, and the view point a click takes.
class KvOsmodeObjectBase : public KvTempDisplayObjectNoBuffer {
  KV_DECLARE_DYNAMIC(KvOsmodeObjectBase)

 public:
  KvOsmodeObjectBase(void* display, double x, double y, int mode, double clickX, double clickY)
      : KvTempDisplayObjectNoBuffer(display),
        m_x(x),
        m_y(y),
        m_mode(mode),
        m_clickX(clickX),
        m_clickY(clickY) {}
  // Any of the three marker classes at the same point (global tolerance).
  bool IsEqual(const KvTempDisplayObjectNoBuffer* other) const override;
  void Draw(CDC* dc) override { DrawMarker(dc, m_x, m_y, m_mode); }

  // The shape of a snap mode at a view point, in the marker colour and size of the options.
  static void DrawMarker(CDC* dc, double x, double y, int mode);

  double X() const { return m_x; }
  double Y() const { return m_y; }
  int Mode() const { return m_mode; }
  double ClickX() const { return m_clickX; }
  double ClickY() const { return m_clickY; }

 private:
  double m_x, m_y;
  int m_mode;
  double m_clickX, m_clickY;
};

class KvOsmodeObject : public KvOsmodeObjectBase {
  KV_DECLARE_DYNAMIC(KvOsmodeObject)

 public:
  using KvOsmodeObjectBase::KvOsmodeObjectBase;
};

class KvTraceOsmodeObject : public KvOsmodeObjectBase {
  KV_DECLARE_DYNAMIC(KvTraceOsmodeObject)

 public:
  using KvOsmodeObjectBase::KvOsmodeObjectBase;
};

// A far candidate: the entity, its point in drawing coordinates (z 0) and its mode.
class KvOsmodeTipObject : public KvTempDisplayObjectNoBuffer {
  KV_DECLARE_DYNAMIC(KvOsmodeTipObject)

 public:
  KvOsmodeTipObject(void* display, const QyDbObjectId& id, const QyGePoint3d& point, int mode)
      : KvTempDisplayObjectNoBuffer(display),
        m_id(id),
        m_point(point.x, point.y, 0.0),
        m_mode(mode) {}
  // Same class, entity, point and mode.
  bool IsEqual(const KvTempDisplayObjectNoBuffer* other) const override;
  void Draw(CDC* dc) override;

  const QyDbObjectId& Id() const { return m_id; }
  const QyGePoint3d& Point() const { return m_point; }
  int Mode() const { return m_mode; }

 private:
  QyDbObjectId m_id;
  QyGePoint3d m_point;
  int m_mode;
};

// The temporary display objects of one display by exact class, in the control's order; the
// control owns none of them, so whoever takes them out deletes them.
namespace KvTempObjects {
template <class T>
std::vector<T*> Of(void* display) {
  std::vector<T*> found;
  if (display == nullptr) return found;
  for (KvTempDisplayObjectNoBuffer* object : KvTempDisplayObjectControlNoBuffer::Get(display))
    if (typeid(*object) == typeid(T)) found.push_back(static_cast<T*>(object));
  return found;
}
// A client point of the view (pixels, y down) in drawing coordinates (z 0), and back.
inline QyGePoint3d ClientToDrawing(const KvViewData& view, const QyGePoint3d& client) {
  const QyGePoint3d d = view.VToD(QyGePoint3d(client.x, view.GetVylong() - client.y, 0.0));
  return QyGePoint3d(d.x, d.y, 0.0);
}
inline QyGePoint3d DrawingToClient(const KvViewData& view, const QyGePoint3d& point) {
  const QyGePoint3d v = view.DToV(QyGePoint3d(point.x, point.y, 0.0));
  return QyGePoint3d(v.x, view.GetVylong() - v.y, 0.0);
}
// Deletes every object of the class; true when there was one.
template <class T>
bool DeleteAll(void* display) {
  const std::vector<T*> found = Of<T>(display);
  for (T* object : found) delete object;
  return !found.empty();
}
// Appends the object; when the control keeps an equal one instead, the object is deleted.
// True when it was appended.
bool AppendOrDelete(KvTempDisplayObjectNoBuffer* object);
}  // namespace KvTempObjects
