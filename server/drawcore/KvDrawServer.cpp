#include "server/drawcore/KvDrawServer.h"

#include "cadapi/database/KvMainDatabase.h"
#include "cadapi/draw/KvArxFileFiler.h"
#include "cadapi/text/KvReleaseTextLayouts.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/core/KvKernel.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawRead.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServerImp.h"
#include "server/drawcore/KvOcxObject.h"
#include "platform/server/KvTypes.h"

namespace {

// A control object of the list with its 2000 x 2000 view; its document becomes the active one.
KvOcxObject* NewServedOcx() {
  KvOcxObjectObjectAlloc* list = KvDrawData::Get().ocxList;
  if (list == nullptr) return nullptr;
  KvOcxObject* ocx = list->Alloc();
  KvRect frame(0, 0, 2000, 2000);
  ocx->GetDoc()->CreateView(nullptr, nullptr, false, &frame);
  Kv::SetActiveDoc(ocx->GetDoc());
  return ocx;
}

// The read flags the DWG module is given for a drawing that is opened, and for one that is
// converted.
constexpr int kOpenReadFlags = 0x10140;
constexpr int kConvertReadFlags = 0x140;

// A content option over the control object's current display: container files bring their
// display data into it, and saves take them from it.
class DisplayOption {
 public:
  explicit DisplayOption(KvOcxObject* control)
      : m_option(new KvFileArxContentOption(control->GetDoc()->DisplayHandle())) {}
  ~DisplayOption() {
    if (!m_option->IsAutoRelease()) delete m_option;
  }
  DisplayOption(const DisplayOption&) = delete;
  DisplayOption& operator=(const DisplayOption&) = delete;
  KvFileArxContentOption* get() const { return m_option; }

 private:
  KvFileArxContentOption* m_option;
};

KvViewData* ViewDataOf(KvOcxObject* control) {
  void* display = control != nullptr ? control->GetDoc()->DisplayHandle() : nullptr;
  return display != nullptr ? KvDisplay::ViewData(display) : nullptr;
}

}  // namespace

KvDrawServerImp::~KvDrawServerImp() {
  KvOcxObjectObjectAlloc* list = KvDrawData::Get().ocxList;
  if (list == nullptr) return;
  if (m_ocx != nullptr) list->Free(m_ocx);
  if (m_backgroundOcx != nullptr) list->Free(m_backgroundOcx);
}

bool KvDrawServerImp::create() {
  if (m_backgroundOcx == nullptr) {
    m_backgroundOcx = NewServedOcx();
    if (m_backgroundOcx != nullptr) m_backgroundDatabase = m_backgroundOcx->GetDoc()->DataBase();
  }
  if (m_ocx != nullptr) return true;
  m_ocx = NewServedOcx();
  if (m_ocx != nullptr) {
    m_database = m_ocx->GetDoc()->DataBase();
    Kv::SetMainDatabase(m_database, true);
  }
  return true;
}

KvDrawServer::KvDrawServer() : m_imp(new KvDrawServerImp()) {}

KvDrawServer::~KvDrawServer() { delete m_imp; }

bool KvDrawServer::create() { return m_imp->create(); }

KvOcxObject* KvDrawServer::getOcx() const { return m_imp->m_ocx; }
QyDbDatabase* KvDrawServer::getDatabase() const { return m_imp->m_database; }
KvOcxObject* KvDrawServer::getBackgroundOcx() const { return m_imp->m_backgroundOcx; }
QyDbDatabase* KvDrawServer::getBackgroundDatabase() const { return m_imp->m_backgroundDatabase; }

bool KvDrawServer::openFile(const KvStringA& path) {
  KvOcxObject* main = m_imp->m_ocx;
  if (main == nullptr) return false;
  const bool read = Kv::ReadDrawFileToOcx(path.c_str(), main, false, kOpenReadFlags, nullptr,
                                          nullptr, false, nullptr, nullptr);
  // The main drawing is shown in the background drawing's view.
  KvViewData* from = ViewDataOf(m_imp->m_backgroundOcx);
  KvViewData* to = ViewDataOf(main);
  if (from != nullptr && to != nullptr) from->copyTo(to);
  KvDraw::Regen(false, main, false);
  return read;
}

bool KvDrawServer::saveFile(const KvStringA& path, bool withDisplayData) {
  KvOcxObject* main = m_imp->m_ocx;
  if (main == nullptr) return false;
  if (!withDisplayData) return KvDraw::WriteFile(path.c_str(), main, 0, false, nullptr);
  DisplayOption option(main);
  return KvDraw::WriteFile(path.c_str(), main, 0, true, option.get());
}

bool KvDrawServer::openBackgroundFile(const KvStringA& path) {
  KvOcxObject* background = m_imp->m_backgroundOcx;
  if (background == nullptr) return false;
  KvDraw::NewFile(background);
  Kv::ShowCurrentLayout(background);
  if (path.empty()) return true;
  DisplayOption option(background);
  return Kv::ReadDrawFileToOcx(path.c_str(), background, false, kOpenReadFlags, nullptr,
                               option.get(), false, nullptr, nullptr);
}

bool KvDrawServer::saveKvBackgroundFile(const KvStringA& path) {
  KvOcxObject* background = m_imp->m_backgroundOcx;
  if (background == nullptr) return false;
  DisplayOption option(background);
  return KvDraw::WriteFile(path.c_str(), background, 0, true, option.get());
}

bool KvDrawServer::convertBackgroundFile(const KvStringA& source, const KvStringA& target) {
  KvOcxObject* background = m_imp->m_backgroundOcx;
  if (background == nullptr) return false;
  Kv::SetActiveDoc(background->GetDoc());
  if (!Kv::ReadDrawFileToOcx(source.c_str(), background, true, kConvertReadFlags, nullptr, nullptr,
                             true, nullptr, nullptr))
    return false;
  DisplayOption option(background);
  if (!KvDraw::WriteFile(target.c_str(), background, 0, true, option.get())) return false;
  Kv::ReleaseMTextLayouts(KvDraw::GetDatabase(background));
  return true;
}
