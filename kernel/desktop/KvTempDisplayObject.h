#pragma once
// Temporary display objects: graphics a view draws over its picture after the drawing itself,
// such as a drag's image. The unbuffered kind is drawn straight onto the view's device context
// (no picture of its own is kept), in the view coordinates of its display handle. The control
// keeps, per display handle, the objects appended for it; it owns none of them.
#include <vector>

#include "base/core/KvObj.h"

class CDC;
class KvViewData;

// A class of the base library's run-time class system: the objects drawn over a view are found
// and deleted by their class records.
class KvTempDisplayObjectNoBuffer : public KvObj {
  KV_DECLARE_DYNAMIC(KvTempDisplayObjectNoBuffer)

 public:
  explicit KvTempDisplayObjectNoBuffer(void* displayHandle) : m_displayHandle(displayHandle) {}
  KvTempDisplayObjectNoBuffer(const KvTempDisplayObjectNoBuffer&) = delete;
  KvTempDisplayObjectNoBuffer& operator=(const KvTempDisplayObjectNoBuffer&) = delete;
  // Takes itself out of the control, so that a view never draws a destroyed object.
  ~KvTempDisplayObjectNoBuffer() override;

  virtual void Draw(CDC* dc) = 0;
  // Whether the other object stands for the same graphics; by default only itself does.
  virtual bool IsEqual(const KvTempDisplayObjectNoBuffer* other) const { return other == this; }

  void* GetDisplayHandle() const { return m_displayHandle; }
  // The view data of the display handle, or null without one.
  KvViewData* GetViewData() const;

 private:
  void* m_displayHandle;
};

class KvTempDisplayObjectControlNoBuffer {
 public:
  // Appends the object for its display handle, unless an equal one is there already.
  static void Append(KvTempDisplayObjectNoBuffer* object);
  // Takes the object out; false when it was not there.
  static bool Del(KvTempDisplayObjectNoBuffer* object);
  // The objects of the display handle, in the order they were appended.
  static std::vector<KvTempDisplayObjectNoBuffer*> Get(void* displayHandle);
  // Draws the objects of the display handle onto the DC, first appended first.
  static void DrawAll(void* displayHandle, CDC* dc);
};
