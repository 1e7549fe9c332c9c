/*
 * Keeps, per display handle, the list of unbuffered objects drawn over a view, and passes draw and
 * reset calls on to them in order of appending. The lists hold plain pointers: whoever appends an
 * object still owns it, and its destructor takes it out.
 */
#include "kernel/desktop/KvTempDisplayObject.h"

#include <algorithm>
#include <map>

#include "kernel/display/KvDisplay.h"

namespace {

// Display objects live on the thread of their view, as the views do.
std::map<void*, std::vector<KvTempDisplayObjectNoBuffer*>>& Objects() {
  static std::map<void*, std::vector<KvTempDisplayObjectNoBuffer*>> objects;
  return objects;
}

}  // namespace

KV_IMPLEMENT_DYNAMIC(KvTempDisplayObjectNoBuffer, KvObj)

KvTempDisplayObjectNoBuffer::~KvTempDisplayObjectNoBuffer() {
  // The derived part is already gone here; Del only reads the handle and compares addresses, so it
  // calls no virtual method.
  KvTempDisplayObjectControlNoBuffer::Del(this);
}

KvViewData* KvTempDisplayObjectNoBuffer::GetViewData() const {
  return m_displayHandle != nullptr ? KvDisplay::ViewData(m_displayHandle) : nullptr;
}

void KvTempDisplayObjectControlNoBuffer::Append(KvTempDisplayObjectNoBuffer* object) {
  if (object == nullptr) return;
  // From the first object on, a regeneration of a display tells its objects first.
  static const bool listening =
      (KvDisplay::SetSpaceResetListener(&KvTempDisplayObjectControlNoBuffer::SpaceDataResetting),
       true);
  (void)listening;
  std::vector<KvTempDisplayObjectNoBuffer*>& list = Objects()[object->GetDisplayHandle()];
  // The listed object is asked, not the new one. On a match the new object is not listed and stays
  // with its caller.
  for (KvTempDisplayObjectNoBuffer* present : list)
    if (present == object || present->IsEqual(object)) return;
  list.push_back(object);
}

bool KvTempDisplayObjectControlNoBuffer::Del(KvTempDisplayObjectNoBuffer* object) {
  // Null is looked up under the null handle and never found, as Append refuses null.
  auto found = Objects().find(object != nullptr ? object->GetDisplayHandle() : nullptr);
  if (found == Objects().end()) return false;
  std::vector<KvTempDisplayObjectNoBuffer*>& list = found->second;
  auto it = std::find(list.begin(), list.end(), object);
  if (it == list.end()) return false;
  list.erase(it);
  // A handle without objects keeps no entry; `list` is invalid from here on.
  if (list.empty()) Objects().erase(found);
  return true;
}

std::vector<KvTempDisplayObjectNoBuffer*> KvTempDisplayObjectControlNoBuffer::Get(
    void* displayHandle) {
  // Uses find, so asking about an unknown handle adds no empty list.
  auto found = Objects().find(displayHandle);
  return found != Objects().end() ? found->second : std::vector<KvTempDisplayObjectNoBuffer*>();
}

void KvTempDisplayObjectControlNoBuffer::SpaceDataResetting(void* displayHandle) {
  for (KvTempDisplayObjectNoBuffer* object : Get(displayHandle)) object->OnSpaceDataReset();
}

void KvTempDisplayObjectControlNoBuffer::DrawAll(void* displayHandle, CDC* dc) {
  if (dc == nullptr) return;
  // A copy: an object may take itself out while it draws.
  for (KvTempDisplayObjectNoBuffer* object : Get(displayHandle)) object->Draw(dc);
}
