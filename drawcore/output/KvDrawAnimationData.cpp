/*
 * Keeps one animation data object per document and finds it again through a process-wide map. The
 * constructor enters the object and the destructor takes it out. When a database is
 * re-initialised, a reactor registered at load looks up the document's data and clears it.
 */
#include "drawcore/output/KvDrawAnimationData.h"

#include <utility>

#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/output/KvDrawAnimationTwinke.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"

namespace {

// A function's static is built on first use, so the map is ready even for calls made during static
// initialisation.
std::map<KvDocBase*, KvDrawAnimationData*>& AllData() {
  static std::map<KvDocBase*, KvDrawAnimationData*> all;
  return all;
}

// A re-initialised database takes the clones along; the sources, which were hidden on the
// display only, show again and the drawing is as it was.
class KvDrawAnimationImpSysSystemEvent : public KvSystemEventReactor {
 public:
  KvDrawAnimationImpSysSystemEvent() { Kv::SystemEventManager().RegisterReactor(this); }
  void DatabaseReInit(KvDocBase* document) override {
    if (KvDrawAnimationData* data = KvDrawAnimationData::Of(document)) data->Clear();
  }
};

// Initialising this reference runs the lambda at load, which builds and thereby registers the
// reactor.
[[maybe_unused]] KvDrawAnimationImpSysSystemEvent& s_reInitAtLoad = []() -> auto& {
  static KvDrawAnimationImpSysSystemEvent reactor;
  return reactor;
}
();

}  // namespace

KvDrawAnimationData::KvDrawAnimationData(KvDocBase* document, std::function<HWND()> controlWindow)
    : m_document(document),
      m_controlWindow(std::move(controlWindow)),
      m_twinke(std::make_unique<KvDrawAnimationTwinke>(this)) {
  if (m_document != nullptr) AllData()[m_document] = this;
}

KvDrawAnimationData::~KvDrawAnimationData() {
  Clear();
  // The flashing holds a pointer to this object, so it is deleted while the other members still
  // exist.
  m_twinke.reset();
  auto found = AllData().find(m_document);
  // A newer object for the same document may have replaced the entry, which then stays.
  if (found != AllData().end() && found->second == this) AllData().erase(found);
}

KvDrawAnimationData* KvDrawAnimationData::Of(KvDocBase* document) {
  auto found = document != nullptr ? AllData().find(document) : AllData().end();
  return found != AllData().end() ? found->second : nullptr;
}

void KvDrawAnimationData::Clear() {
  for (auto& [id, record] : m_records) {
    QyDbObjectPointer<QyDbEntity> source(id, QyDb::kForRead, true);
    if (source.object() != nullptr)
      KvEntityDisplayDataControl::SetHiddenOnDisplay(source.object(), false);
  }
  m_records.clear();
}
