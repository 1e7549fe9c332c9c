#include <algorithm>
#include <map>

#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/display/KvDisplay.h"

namespace {

struct Entry {
  KvTempDisplayObject* object;
  bool owned;
};

// Display objects live on the thread of their view, as the views do.
std::map<void*, std::vector<Entry>>& Lists() {
  // Never destroyed: a display may be released while the process ends.
  static auto* lists = new std::map<void*, std::vector<Entry>>;
  return *lists;
}

// A released display takes its list with it; the kernel tells of a release before the
// display's data goes.
class DisplayReleaseReactor : public KvSystemEventReactor {
 public:
  static void Register() {
    // Never destroyed, as the displays it hears of may go while the process ends.
    static DisplayReleaseReactor* const reactor = new DisplayReleaseReactor;
    static const bool registered = (Kv::SystemEventManager().RegisterReactor(reactor), true);
    (void)registered;
  }

 private:
  void BeginDestoryDispalyHandle(void* displayHandle) override {
    KvTempDisplayObjectControl::ReleaseDisplay(displayHandle);
  }
};

// Takes the entries out first and deletes the owned ones after, as a destructor takes its
// object out of the list again.
void DeleteOwned(const std::vector<Entry>& entries) {
  for (const Entry& e : entries)
    if (e.owned) delete e.object;
}

}  // namespace

KV_IMPLEMENT_DYNAMIC(KvTempDisplayObject, KvObj)

KvTempDisplayObject::~KvTempDisplayObject() {
  auto found = Lists().find(m_displayHandle);
  if (found == Lists().end()) return;
  std::erase_if(found->second, [this](const Entry& e) { return e.object == this; });
  if (found->second.empty()) Lists().erase(found);
}

KvViewData* KvTempDisplayObject::GetViewData() const {
  return m_displayHandle != nullptr ? KvDisplay::ViewData(m_displayHandle) : nullptr;
}

bool KvTempDisplayObjectControl::Append(KvTempDisplayObject* object, bool callerKeeps) {
  if (object == nullptr) return false;
  DisplayReleaseReactor::Register();
  std::vector<Entry>& list = Lists()[object->GetDisplayHandle()];
  for (const Entry& present : list) {
    if (present.object == object) return false;
    if (present.object->IsEqual(object)) {
      if (!callerKeeps) delete object;
      return false;
    }
  }
  list.push_back(Entry{object, !callerKeeps});
  return true;
}

std::vector<KvTempDisplayObject*> KvTempDisplayObjectControl::Get(void* displayHandle,
                                                                  const KvDynCreate* cls) {
  std::vector<KvTempDisplayObject*> objects;
  auto found = Lists().find(displayHandle);
  if (found == Lists().end()) return objects;
  for (const Entry& e : found->second)
    if (cls == nullptr || e.object->IsKindOf(cls)) objects.push_back(e.object);
  return objects;
}

bool KvTempDisplayObjectControl::Del(KvTempDisplayObject* object) {
  if (object == nullptr) return false;
  auto found = Lists().find(object->GetDisplayHandle());
  if (found == Lists().end()) return false;
  std::vector<Entry>& list = found->second;
  auto it = std::find_if(list.begin(), list.end(),
                         [object](const Entry& e) { return e.object == object; });
  if (it == list.end()) return false;
  const Entry taken = *it;
  list.erase(it);
  if (list.empty()) Lists().erase(found);
  DeleteOwned({taken});
  return true;
}

int KvTempDisplayObjectControl::Del(void* displayHandle, const KvDynCreate* cls) {
  if (cls == nullptr) return 0;
  auto found = Lists().find(displayHandle);
  if (found == Lists().end()) return 0;
  std::vector<Entry> taken;
  std::vector<Entry>& list = found->second;
  for (auto it = list.begin(); it != list.end();) {
    if (it->object->IsKindOf(cls)) {
      taken.push_back(*it);
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  if (list.empty()) Lists().erase(found);
  DeleteOwned(taken);
  return static_cast<int>(taken.size());
}

void KvTempDisplayObjectControl::DrawAll(void* displayHandle, CDC* dc) {
  if (dc == nullptr) return;
  // A copy: an object may take itself out while it draws.
  for (KvTempDisplayObject* object : Get(displayHandle)) object->Draw(dc);
}

void KvTempDisplayObjectControl::ReleaseDisplay(void* displayHandle) {
  auto found = Lists().find(displayHandle);
  if (found == Lists().end()) return;
  const std::vector<Entry> taken = std::move(found->second);
  Lists().erase(found);
  DeleteOwned(taken);
}
