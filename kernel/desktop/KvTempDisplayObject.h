#pragma once
// Temporary display objects: graphics a view draws over its picture after the drawing itself,
// such as a drag's image, grips or a host's dynamic drawing. The unbuffered kind is drawn
// straight onto the view's device context (no picture of its own is kept), in the view
// coordinates of its display handle; its control keeps, per display handle, the objects
// appended for it and owns none of them. The other kind lives in its display's list, which owns
// what is handed to it (see KvTempDisplayObjectControl::Append) and is drawn after the
// unbuffered objects.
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
  // The display's data is about to be emptied for a regeneration: graphics built from its
  // pools go now; the object builds them again when it is next updated.
  virtual void OnSpaceDataReset() {}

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
  // Tells the objects of the display handle that its data is about to be emptied.
  static void SpaceDataResetting(void* displayHandle);
};

class KvTempDisplayObject : public KvObj {
  KV_DECLARE_DYNAMIC(KvTempDisplayObject)

 public:
  explicit KvTempDisplayObject(void* displayHandle) : m_displayHandle(displayHandle) {}
  KvTempDisplayObject(const KvTempDisplayObject&) = delete;
  KvTempDisplayObject& operator=(const KvTempDisplayObject&) = delete;
  // Takes itself out of its display's list, so that a view never draws a destroyed object.
  ~KvTempDisplayObject() override;

  virtual void Draw(CDC* dc) = 0;
  // Whether the other object stands for the same graphics; by default only itself does.
  virtual bool IsEqual(const KvTempDisplayObject* other) const { return other == this; }

  void* GetDisplayHandle() const { return m_displayHandle; }
  // The view data of the display handle, or null without one.
  KvViewData* GetViewData() const;

 private:
  void* m_displayHandle;
};

// The lists of temporary display objects, one per display handle, in the order of appending.
// An object the list owns is deleted when it is deleted from the list and when its display is
// released; an object its caller keeps is only forgotten then.
class KvTempDisplayObjectControl {
 public:
  // Appends the object to the list of its display handle. Unless `callerKeeps`, the list owns
  // it from now on, and an object equal to one already there is deleted at once. False (and
  // nothing appended) for null or an equal object.
  static bool Append(KvTempDisplayObject* object, bool callerKeeps = false);
  // The objects of the display handle, in the order they were appended; with a class record,
  // only those of that class or one derived from it.
  static std::vector<KvTempDisplayObject*> Get(void* displayHandle,
                                               const KvDynCreate* cls = nullptr);
  // Takes the object out (deleting it when the list owns it); false when it was not there.
  static bool Del(KvTempDisplayObject* object);
  // Takes out every object of the class or one derived from it; the number taken out.
  static int Del(void* displayHandle, const KvDynCreate* cls);
  // Draws the objects of the display handle onto the DC, first appended first.
  static void DrawAll(void* displayHandle, CDC* dc);
  // Empties the list of a display that goes.
  static void ReleaseDisplay(void* displayHandle);
};
