#include "cadapi/editor/KvDocArx.h"

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/runtime/KvIdList.h"
#include "kernel/core/KvKernel.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvViewBase.h"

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
#ifndef KV_SERVER_FAMILY
    document->RedrawView();
#endif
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

// Documents name their files unless the host named them in a way of its own.
void InstallFileNaming() {
  const KvDocumentFileNameProc previous =
      QyDbDatabaseImp::SetDocumentFileNameProc(&NameDocumentFile);
  if (previous != nullptr && previous != &NameDocumentFile)
    QyDbDatabaseImp::SetDocumentFileNameProc(previous);
  const KvDocumentFileNameReadProc reader =
      QyDbDatabaseImp::SetDocumentFileNameReadProc(&ReadDocumentFileName);
  if (reader != nullptr && reader != &ReadDocumentFileName)
    QyDbDatabaseImp::SetDocumentFileNameReadProc(reader);
}

// The current layout's viewport set makes its display data, which becomes the document's
// current display.
void ShowCurrentLayout(KvDocArx* document) {
  Kv::SetDatabaseDocumentFinder(&DocumentOfDatabase);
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

#ifdef KV_SERVER_FAMILY

KvDocArx::KvDocArx()
    : KvDocBase(new KvViewBase()),
      m_services(std::make_unique<QyDbHostApplicationServices>()),
      m_apDocument(std::make_unique<QyApDocumentImp>(this)) {
  m_services->ownDatabase()->imp()->SetDocument(m_apDocument.get());
  InstallFileNaming();
  Kv::SetLayerDisplayRefresh(&RefreshLayerDisplay);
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
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDynamicHighlightGraphData.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "cadapi/editor/KvViewInputPointFilter.h"
#include "cadapi/editor/QyRuningMsgProcStrategy.h"
#include "cadapi/editor/QyWaitMsgProcStrategy.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/core/KvKernel.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "platform/ui/CDC.h"

KvViewData* KvDocArx::ViewData() const {
  void* display = DisplayHandle();
  return display != nullptr ? KvDisplay::ViewData(display) : nullptr;
}

KvDocArx::KvDocArx()
    : KvDocBase(new KvViewArx()),
      m_services(std::make_unique<QyDbHostApplicationServices>()),
      m_apDocument(std::make_unique<QyApDocumentImp>(this)),
      m_run(new CCmdRun(this)) {
  m_services->ownDatabase()->imp()->SetDocument(m_apDocument.get());
  InstallFileNaming();
  Kv::SetLayerDisplayRefresh(&RefreshLayerDisplay);
  LiveDocuments().push_back(this);
  // The view has no window until CreateView: the command line alone is known for now.
  Kv::RegisterDocWindows(this, nullptr, &m_face);
  m_runingStrategy = std::make_unique<QyRuningMsgProcStrategy>(this);
  m_waitStrategy = std::make_unique<QyWaitMsgProcStrategy>(this);
  // A key an input point monitor takes goes no further.
  m_face.SetMessageHandler([this](const MSG& msg) -> BOOL {
    if (GetViewArx()->InputPointFilter().FilterDispatched(msg) != 0) return TRUE;
    return CurrentMsgProcStrategy()->CmdEditMsg(msg);
  });
}

IMessagePorc* KvDocArx::GetWaitMsgProcStrategy() const { return m_waitStrategy.get(); }
IMessagePorc* KvDocArx::GetRuningMsgProcStrategy() const { return m_runingStrategy.get(); }
IMessagePorc* KvDocArx::CurrentMsgProcStrategy() const {
  return m_running ? GetRuningMsgProcStrategy() : GetWaitMsgProcStrategy();
}

void KvDocArx::SetCursorKind(int kind) { SetCursor(KvT::LoadKernelCursor(kind), kind); }

void KvDocArx::SetCursor(HCURSOR cursor, int kind) {
  m_cursor = cursor;
  m_cursorKind = kind == -1 ? KvT::KernelCursorKind(cursor) : kind;
  ShowCursor();
}

void KvDocArx::ShowCursor() const {
  ::SetCursor(m_cursor != nullptr ? m_cursor : LoadCursor(nullptr, IDC_ARROW));
}

KvViewArx* KvDocArx::GetViewArx() const { return static_cast<KvViewArx*>(GetView()); }

HWND KvDocArx::GetViewWindow() const { return GetViewArx()->GetSafeHwnd(); }

QyEdInputPointManagerImp* KvDocArx::inputPointManager() const {
  return m_apDocument != nullptr ? m_apDocument->inputPointManagerImp() : nullptr;
}

void KvDocArx::DynToolTipStartTime(const QyGePoint3d& point) {
  GetViewArx()->DynToolTipStartTime(point);
}

void KvDocArx::StartHoverTime(const QyGePoint3d& point) { GetViewArx()->StartHoverTime(point); }

void KvDocArx::OnHoverTime() { GetViewArx()->OnHoverTime(); }

KvDynamicHighlight& KvDocArx::DynamicHighlight() { return GetViewArx()->DynamicHighlight(); }

void KvDocArx::clearDynamicHighlight() { GetViewArx()->clearDynamicHighlight(); }

void KvDocArx::KillDynToolTipTime() { GetViewArx()->DynToolTipKillTime(); }

int KvDocArx::GetDynToolTipTime() const { return GetViewArx()->GetToolTipTime(); }

void KvDocArx::ShowDynToolTip(const CString& text, const POINT* position) {
  GetViewArx()->ShowDynToolTip(text, position);
}

const CString& KvDocArx::GetDynToolTipText() const { return GetViewArx()->GetDynToolTipText(); }

const POINT& KvDocArx::GetDynToolTipPosition() const {
  return GetViewArx()->GetDynToolTipPosition();
}

KvDocArx::~KvDocArx() {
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

CDC* KvDocArx::GetViewDC() {
  int width = 640;
  int height = 480;
  void* handle = DisplayHandle();
  if (KvViewData* view = handle != nullptr ? KvDisplay::ViewData(handle) : nullptr) {
    const double w = std::ceil(view->GetVxlong());
    const double h = std::ceil(view->GetVylong());
    if (w >= 1 && h >= 1 && w <= 32767 && h <= 32767) {
      width = static_cast<int>(w);
      height = static_cast<int>(h);
    }
  }
  if (m_viewDC && m_viewImage->Width() == width && m_viewImage->Height() == height)
    return m_viewDC.get();
  auto image = std::make_unique<CBitmap>();
  auto dc = std::make_unique<CDC>();
  if (!dc->CreateCompatibleDC(nullptr) || !image->CreateCompatibleBitmap(dc.get(), width, height))
    return m_viewDC.get();
  dc->SelectObject(image.get());
  dc->FillSolidRect(0, 0, width, height, m_viewBkColor);
  m_viewDC = std::move(dc);
  m_viewImage = std::move(image);
  return m_viewDC.get();
}

void KvDocArx::RedrawView() {
  KvDisplay::UpdateDisplay(this, DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false);
}

int KvDocArx::QyedInitGet(int flags, const TCHAR* keywords, int touchType) {
  m_pending.flags = flags;
  // A keyword answered before belongs to no prompt of these options.
  m_pending.keywords.Empty();
  m_lastInput.Empty();
  if (keywords != nullptr) m_pending.keywords = keywords;
  m_pending.touchType = touchType;
  return 5100;
}

CString KvDocArx::QyedGetInput() {
  CString input = m_lastInput;
  m_lastInput.Empty();
  return input;
}

int KvDocArx::QyedSSGetKwordCallbackPtr(KvPendingInputOptions::KeywordCallback callback) {
  m_pending.keywordCallback = callback;
  return 5100;
}

int KvDocArx::QyedSSGetHighlightFunPtr(KvPendingInputOptions::HighlightCallback callback,
                                       void* data) {
  m_pending.highlightCallback = callback;
  m_pending.highlightData = data;
  return 5100;
}

int KvDocArx::CreateView(const RECT& rect, CWnd* parent, unsigned id) {
  KvViewArx* view = GetViewArx();
  if (!view->Create(rect, parent, id)) return 0;
  // The command cycles take the view's messages from now on.
  Kv::RegisterDocWindows(this, view->GetSafeHwnd(), &m_face);
  ShowCurrentLayout(this);
  return 1;
}

CKvQyedInitGet::CKvQyedInitGet(KvDocArx* document)
    : m_document(document ? document : dynamic_cast<KvDocArx*>(Kv::ActiveDoc())) {
  if (!m_document) return;
  m_options = m_document->PendingInputOptions();
  m_document->SetLastInput(CString());
}

CKvQyedInitGet::~CKvQyedInitGet() {
  if (m_document) m_document->PendingInputOptions() = KvPendingInputOptions();
}

int CKvQyedInitGet::GetDynInputType() const {
  const int flags = m_options.flags;
  if (flags & 0x400) return 2;
  if (flags & 0x800) return 3;
  if (flags & 0x1000) return 4;
  return 0;
}

void CKvQyedInitGet::SetInputString(const CString& text) {
  if (m_document != nullptr) m_document->SetLastInput(text);
}

CString CKvQyedInitGet::GetInputString() const {
  return m_document != nullptr ? m_document->GetLastInput() : CString();
}

int CKvQyedInitGet::GetQyEdJigUserInputControls() const {
  const int flags = m_options.flags;
  int controls = ((flags >> 1) << 5) & 0x7F;
  if (!(flags & 0x1)) controls += 2;
  return controls;
}

namespace Kv {

int qyedInitGet(int flags, const TCHAR* keywords, int touchType) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  return document ? document->QyedInitGet(flags, keywords, touchType) : -5001;
}

CString qyedGetInput() {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  return document ? document->GetLastInput() : CString();
}

}  // namespace Kv

KvCommandRunLock::KvCommandRunLock(KvDocArx* document)
    : m_document(document), m_previous(document->IsRunningCommand()) {
  m_document->SetRunningCommand(true);
}

KvCommandRunLock::~KvCommandRunLock() { m_document->SetRunningCommand(m_previous); }

KvCommandRunNameLock::KvCommandRunNameLock(KvDocArx* document, const CString& name)
    : m_document(document), m_previous(document->GetRunningCommandName()) {
  m_document->SetRunningCommandName(name);
}

KvCommandRunNameLock::~KvCommandRunNameLock() { m_document->SetRunningCommandName(m_previous); }
#endif
