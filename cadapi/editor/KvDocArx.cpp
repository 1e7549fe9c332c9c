#include "cadapi/editor/KvDocArx.h"

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/core/KvKernel.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvViewBase.h"
#include "platform/win/KvFamily.h"

namespace {

// The display code finds a database's document through the API document the database names.
KvDocBase* DocumentOfDatabase(QyDbDatabase* database, QyDbObjectId& currentSpace) {
  QyApDocument* named = database != nullptr ? database->imp()->GetDocument() : nullptr;
  KvDocArx* document = named != nullptr ? named->Doc() : nullptr;
  if (document == nullptr) return nullptr;
  currentSpace = document->GetCurLayoutBlockTableRecordId();
  return document;
}

std::vector<KvDocArx*>& LiveDocuments() {
  static std::vector<KvDocArx*> documents;
  return documents;
}

// A layer changed the picture: every buffer of the display of the document that works on the
// database is dropped, and (desktop) the view is painted again, its units following the
// layer's new state.
void RefreshLayerDisplay(QyDbDatabase* database) {
  for (KvDocArx* document : LiveDocuments()) {
    if (document->GetDatabase() != database) continue;
    void* display = document->DisplayHandle();
    if (display == nullptr) continue;
    KvDisplay::InvalidateAllBufer(display);
    if constexpr (!kv::kServerFamily) document->RedrawView();
  }
}

// A reader names the file of the document that shows its database.
void NameDocumentFile(QyApDocument* document, LPCTSTR fileName) {
  if (auto* named = dynamic_cast<QyApDocumentImp*>(document)) named->SetFileName(fileName);
}

// What lies below the documents (a picture looking for its file beside the drawing) reads the
// file name of the document that shows a database.
CString ReadDocumentFileName(QyApDocument* document) {
  const TCHAR* name = document != nullptr ? document->fileName() : nullptr;
  return name != nullptr ? CString(name) : CString();
}

class DocumentNames : public KvDocumentNameService {
 public:
  void NameFile(QyApDocument* document, LPCTSTR fileName) override {
    NameDocumentFile(document, fileName);
  }
  CString FileName(QyApDocument* document) override { return ReadDocumentFileName(document); }
};

class DatabaseDocuments : public KvDatabaseDocumentService {
 public:
  KvDocBase* DocumentOf(QyDbDatabase* database, QyDbObjectId& currentSpace) override {
    return DocumentOfDatabase(database, currentSpace);
  }
};

class LayerRedraws : public KvLayerDisplayService {
 public:
  void Refresh(QyDbDatabase* database) override { RefreshLayerDisplay(database); }
};

// The current layout's viewport set makes its display data, which becomes the document's
// current display.
void ShowCurrentLayout(KvDocArx* document) {
  KvLayoutViewportComponent* set = document->GetViewprotComponent();
  if (set == nullptr) return;
  set->CreateDisplayHandle();
  if (set->DisplayHandle() != nullptr)
    document->DispalyTable()->SetCurDisplayData(set->DisplayHandle());
}

// The layout object of the document's current layout, read without opening it; null when the
// id is null or its object is gone.
struct CurrentLayout {
  explicit CurrentLayout(const QyDbObjectId& id) : read(id) {
    layout = QyDbLayout::cast(read.GetObjectW());
  }
  KvIdListDirectReadObject read;
  QyDbLayout* layout = nullptr;
};

}  // namespace

KvDocumentNameService& KvDocArxServices::Names() {
  static DocumentNames service;
  return service;
}

KvDatabaseDocumentService& KvDocArxServices::Documents() {
  static DatabaseDocuments service;
  return service;
}

KvLayerDisplayService& KvDocArxServices::LayerDisplays() {
  static LayerRedraws service;
  return service;
}

QyDbDatabase* KvDocArx::DataBase() const { return m_services->workingDatabase(); }

void KvDocArx::SetDatabase(QyDbDatabase* database) { m_services->setWorkingDatabase(database); }

QyApDocument* KvDocArx::QyApDoc() const { return m_apDocument.get(); }

const TCHAR* KvDocArx::FileName() const { return m_apDocument->fileName(); }

void KvDocArx::SetFileName(const TCHAR* name) { m_apDocument->SetFileName(name); }

// The document joins the base library's record chain under the kernel's document.
KV_IMPLEMENT_DYNAMIC(KvDocArx, KvDocBase)

bool KvDocArx::UndoDataIsEmpty() const {
  QyDbDatabase* database = DataBase();
  KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr;
  return undo != nullptr && undo->UndoDataIsEmpty();
}

bool KvDocArx::RedoDataIsEmpty() const {
  QyDbDatabase* database = DataBase();
  KvUndo* undo = database != nullptr ? database->imp()->UndoController() : nullptr;
  return undo != nullptr && undo->RedoDataIsEmpty();
}

QyDbObjectId KvDocArx::GetCurLayoutId() const {
  QyDbDatabase* database = DataBase();
  return database != nullptr ? database->currentLayoutId() : QyDbObjectId();
}

QyDbObjectId KvDocArx::GetCurLayoutBlockTableRecordId() const {
  const QyDbObjectId id = GetCurLayoutId();
  if (id.isNull()) return QyDbObjectId();
  CurrentLayout current(id);
  return current.layout != nullptr ? current.layout->layoutImp()->getBlockTableRecordId()
                                   : QyDbObjectId();
}

QyDbObjectId KvDocArx::GetAcitveViewportId() const {
  KvLayoutViewportComponent* set = GetViewprotComponent();
  return set != nullptr ? set->ActiveViewRecordId() : QyDbObjectId();
}

bool KvDocArx::IsModelSpace() const {
  const QyDbObjectId id = GetCurLayoutId();
  if (id.isNull()) return true;
  CurrentLayout current(id);
  return current.layout == nullptr || current.layout->layoutImp()->IsModelSpace();
}

KvLayoutViewportComponent* KvDocArx::GetViewprotComponent() const {
  return QyDbLayoutImp::GetCurrentViewprotComponent(DataBase());
}

const std::vector<KvDocArx*>& KvDocArx::AllDocuments() { return LiveDocuments(); }

KvLayoutViewportComponent* KvDocArx::GetModelSpaceViewprotComponent() const {
  return QyDbLayoutImp::GetModelSpaceViewprotComponent(DataBase());
}

// Making, ending and showing the document differ with the family's members (the desktop
// family's view window, command line and runner) and with CreateView's signature.
#ifdef KV_SERVER_FAMILY

KvDocArx::KvDocArx()
    : KvDocBase(new KvViewBase()),
      m_services(std::make_unique<QyDbHostApplicationServices>()),
      m_apDocument(std::make_unique<QyApDocumentImp>(this)) {
  m_services->ownDatabase()->imp()->SetDocument(m_apDocument.get());
  LiveDocuments().push_back(this);
}

KvDocArx::~KvDocArx() {
  std::erase(LiveDocuments(), this);
  m_services.reset();
  m_apDocument.reset();
  QyApDocManagerImp::Get().FireDocumentDestroyedEvent(_T(""));
}

int KvDocArx::CreateView(void* window, cocos2d::GLView* glView, bool flag, KvRect* frame) {
  if (GetView() == nullptr || !GetView()->create(window, glView, flag, frame)) return 0;
  ShowCurrentLayout(this);
  return 1;
}

#else
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDynamicHighlightGraphData.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/KvViewInputPointFilter.h"
#include "cadapi/editor/QyRuningMsgProcStrategy.h"
#include "cadapi/editor/QyWaitMsgProcStrategy.h"
#include "kernel/desktop/KvMessageManager.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "platform/ui/CDC.h"

KvDocArx::KvDocArx()
    : KvDocBase(new KvViewArx()),
      m_services(std::make_unique<QyDbHostApplicationServices>()),
      m_apDocument(std::make_unique<QyApDocumentImp>(this)),
      m_run(new CCmdRun(this)) {
  m_services->ownDatabase()->imp()->SetDocument(m_apDocument.get());
  LiveDocuments().push_back(this);
  // The view has no window until CreateView: the command line alone is known for now.
  Kv::RegisterDocWindows(this, nullptr, &m_face);
  m_runingStrategy = std::make_unique<QyRuningMsgProcStrategy>(this);
  m_waitStrategy = std::make_unique<QyWaitMsgProcStrategy>(this);
  KvMessageManager* messages = Kv::GetDocMessageManager(this);
  messages->SetMsgProcStrategies(m_waitStrategy.get(), m_runingStrategy.get());
  messages->SetRunningQuery([this] { return IsRunningCommand(); });
  // A key an input point monitor takes goes no further.
  m_face.SetMessageHandler([this](const MSG& msg) -> BOOL {
    if (GetViewArx()->InputPointFilter().FilterDispatched(msg) != 0) return TRUE;
    return Kv::GetDocMessageManager(this)->CmdEditMsg(msg) != 0;
  });
  QyApDocManagerImp::Get().FireDocumentCreatedEvent(m_apDocument.get());
}

KvDocArx::~KvDocArx() {
  // The reactors let go of what they keep for the document while all of it is still there.
  QyApDocManagerImp::Get().FireDocumentBeDestroyedEvent(m_apDocument.get());
  std::erase(LiveDocuments(), this);
  m_face.SetMessageHandler(nullptr);
  KvViewArx* view = GetViewArx();
  view->DynToolTipKillTime();
  view->KillViewTimer(KvViewArx::kHoverTimerId);
  // The display's list of temporary objects only points at the highlight; it goes with the
  // document that made it.
  delete KvDynamicHighlightGraphData::Get(DisplayHandle(), false);
  Kv::UnregisterDocWindows(this);
  m_viewDC.reset();
  m_viewImage.reset();
  // The database goes first, while the document's display table and runner still exist for
  // what its objects release; the input point manager goes with the API document.
  m_services.reset();
  m_apDocument.reset();
  delete m_run;
  m_run = nullptr;
  QyApDocManagerImp::Get().FireDocumentDestroyedEvent(_T(""));
}

int KvDocArx::CreateView(const RECT& rect, CWnd* parent, unsigned id) {
  KvViewArx* view = GetViewArx();
  if (!view->Create(rect, parent, id)) return 0;
  // The command cycles take the view's messages from now on.
  Kv::RegisterDocWindows(this, view->GetSafeHwnd(), &m_face);
  ShowCurrentLayout(this);
  return 1;
}
#endif
