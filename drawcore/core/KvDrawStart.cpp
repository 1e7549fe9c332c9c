#include "drawcore/core/KvDrawStart.h"

#include <string>

#include "base/core/CBiaoWJ.h"
#include "base/core/KvBaseDll.h"
#include "base/core/KvFilePath.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/core/KvDrawServices.h"
#include "drawcore/core/KvTzFileDisplay.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvBridgeServices.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/startup/KvKernelStart.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/Module.h"
#include "platform/win/WinPath.h"

namespace {

// The start-up's state (the started flag, the graphics library's flag and token) is the
// control's shared record's.
KvDrawData& State() { return KvDrawData::Get(); }

void Say(const CString& text) { OutputDebugString(text.GetString()); }

void SayEither(bool loaded, const TCHAR* success, const TCHAR* failure) {
  Say(loaded ? success : failure);
}

// Whether a row of the module list is a bare module name: no folder separator of either kind,
// no drive, no "..". A row that names another folder could load a library from anywhere.
bool IsBareModuleName(const CString& name) {
  return !name.IsEmpty() && name.FindOneOf(_T("/\\:")) < 0 && name.Find(_T("..")) < 0;
}

// The standard texts of a module loaded by name, filled with the name.
void Report(bool loaded, const CString& name) {
  CString text;
  text.Format(loaded ? _T("加载 %s模块成功... ...") : _T("加载 %s模块失败... ..."),
              name.GetString());
  Say(text);
}

// Whether the folder is there afterwards: made when missing (a file of its name is no folder).
bool MakeFolder(const std::string& folder) { return KvT::createDir(folder.c_str()); }

// The control's custom functions, in the order they are added.
const TCHAR* const kCustomFunctions[] = {_T("Kv_ShowOsmodeDialog"),   _T("Kv_GetPanRunning"),
                                         _T("Kv_SetPanExitNofity"),   _T("Kv_EncryptString"),
                                         _T("sampleapp_HideEntitys"), _T("Kv_ShowDrawSetDialog")};

bool LoadAndReport(const CString& request, const CString& name) {
  const bool loaded = Kv::qyrxLoadModule(request.GetString(), false, false);
  Report(loaded, name);
  return loaded;
}

}  // namespace

bool KvDrawStart::IsStarted() { return State().systemInitialised; }

bool KvDrawStart::LoadModuleByName(const CString& name) { return LoadAndReport(name, name); }

void KvDrawStart::LoadModuleListFile(const CString& folder) {
  if (Kv::isServerMode()) return;
  // A missing file is no failure: it is not opened, so that no error text is left behind.
  const CString path = folder + _T("/QYCORE.RX");
  CBiaoWJ table;
  if (!Kv::IsFileExist(path.GetString(), false) || table.Open(path) == 0) return;
  CStringArray rows;
  table.GetAllRow(rows);
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
    CString name = rows.GetAt(i);
    name.Trim();
    if (name.IsEmpty()) continue;
    if (IsBareModuleName(name))
      LoadAndReport(folder + _T("/") + name, name);
    else
      Report(false, name);
  }
}

void KvDrawStart::StartWindowServices() {
  Kv::KvDrawExceptionInit();
  AfxInitRichEdit2();
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  AfxEnableControlContainer();
  Kv::SystemEventManager().FireSystemInitStartedEvent();
  KvDrawData& state = State();
  state.gdiplusStarted = true;
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&state.gdiplusToken, &input, nullptr);
}

void KvDrawStart::StartKernelAndApi() {
  Kv::InitBaseDll();
  KvDrawServices::StartSettings().MakeAndRunFirstPass();
  Kv::InitKernel(KvDrawServices::StartCallbacks().MakeKernelInterface());
  Kv::InitArx(0, KvDrawServices::StartCallbacks().MakeArxInterface());
}

void KvDrawStart::LoadFileModules() {
  SayEither(IOdbdNew::AtuoLoadOdbd(), _T("\n 成功 加载dwgbridge"), _T("\n 没有 加载dwgbridge"));
  LoadModuleByName(_T("promptkit"));
  SayEither(IKvDxf::AtuoLoad(), _T("成功 加载dxfio.dll"), _T("没有 加载dxfio.dll"));
  SayEither(IKvFile::AtuoLoad(), _T("\n 成功 加载fileio"), _T("\n 没有 加载fileio"));
}

void KvDrawStart::LoadAlwaysLoadedModules() {
  LoadModuleByName(_T("editmodule"));
  SayEither(Kv::qyrxLoadModule(_T("sampleapp"), false, false),
            _T("\n 加载 sampleapp模块成功... ..."), _T("\n 加载 sampleapp模块失败... ..."));
  SayEither(Kv::qyrxLoadModule(_T("extools"), false, false), _T("\n 加载 extools 模块成功... ..."),
            _T("\n 加载 extools 模块失败... ..."));
  LoadModuleByName(_T("propedit"));
}

void KvDrawStart::RegisterCompareEntityClass() {
  KvDrawData& state = State();
  if (state.compareEntityClass != nullptr) return;
  QyRxClass::PseudoConstructor create = KvDrawServices::CompareEntity().PseudoConstructor();
  if (create == nullptr) return;
  state.compareEntityClass =
      Kv::newQyRxClass(_T("KvCompareFlagEntity"), _T("QyDbEntity"), 500, 201, 3071, create,
                       _T("KvCompareFlagEntity"), _T("KvDrawObj Compare Custom Entity"));
}

void KvDrawStart::MakeResourcesManager() {
  // The manager loads its cursors, icons and brushes from this library's own resources.
  CKvDrawLocalResource resources;
  State().resourcesManager = KvDrawServices::StartResources().MakeResourcesManager();
}

void KvDrawStart::AddEditorReactors() {
  QyEditor* editor = Kv::qyedEditor();
  if (editor == nullptr) return;
  KvEditorReactors& reactors = KvDrawServices::EditorReactors();
  for (QyEditorReactor* reactor : {reactors.PropertyToolBarReactor(), reactors.AerialViewReactor()})
    if (reactor != nullptr) editor->addReactor(reactor);
}

void KvDrawStart::RegisterGripReactors() {
  KvGripReactors& grips = KvDrawServices::GripReactors();
  for (KvSystemEventReactor* reactor : {grips.GripReactor(), grips.ExGripReactor()})
    if (reactor != nullptr) Kv::SystemEventManager().RegisterReactor(reactor);
}

void KvDrawStart::AddCustomFunctions() {
  for (const TCHAR* name : kCustomFunctions) {
    // A function added by an earlier start stays; adding it again is refused and harmless.
    if (KvCustomFunctions::Function body = KvDrawServices::CustomFunctions().Body(name))
      Kv::AddCustomFunction(_T("KvDraw"), name, body, 0);
  }
}

void KvDrawStart::FreeGisLibrary() {
  KvDrawData& state = State();
  if (state.gisLibrary == nullptr) return;
  using Uninit = void (*)();
  if (auto uninit = reinterpret_cast<Uninit>(GetProcAddress(state.gisLibrary, "Uninit"))) uninit();
  FreeLibrary(state.gisLibrary);
  state.gisLibrary = nullptr;
}

void KvDrawStart::SetTArchFolder() {
  std::string temp = WinNativePath(Kv::GetTempPathW().GetString());
  while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
  const std::string folder = temp + "/kvtz";
  Kv::SetKvTzTmpFileDir(MakeFolder(folder) ? folder.c_str() : temp.c_str());
}

bool KvDrawStart::Init() {
  KvDrawData& state = State();
  if (state.systemInitialised) return true;
  state.systemInitialised = true;
  StartWindowServices();
  StartKernelAndApi();
  RegisterCompareEntityClass();
  LoadFileModules();
  MakeResourcesManager();
  KvDrawServices::ControlHost().MakeControlList();
  state.drawCommandIdCall = nullptr;
  state.customEventSink = nullptr;
  KvDrawServices::StartSettings().RunSecondPass();
  LoadAlwaysLoadedModules();
  AddEditorReactors();
  LoadModuleListFile(Kv::GetDllPath());
  Kv::SystemEventManager().FireSystemInitedEvent();
  RegisterGripReactors();
  KvDrawServices::BarKit().SetTheme(0);
  AddCustomFunctions();
  if (Kv::IsInternationalEdition())
    KvDrawServices::StartLanguage().LoadLanguage(_T("en"), CString());
  SetTArchFolder();
  KvDrawServices::StartSettings().Drop();
  return true;
}

void KvDrawStart::UnInit() {
  KvDrawData& state = State();
  if (!state.systemInitialised) return;
  state.systemInitialised = false;
  // The TArch workers post to the control windows: they stop before any window goes.
  if (state.tzFileDisplay != nullptr) state.tzFileDisplay->Pool().Shutdown();
  Kv::SystemEventManager().FireSystemDestroyStarted();
  Kv::UnInitKernel();
  KvDrawServices::ControlHost().ReleaseAllControls();
  KvDrawServices::BarKit().Release();
  if (state.gdiplusStarted) {
    Gdiplus::GdiplusShutdown(state.gdiplusToken);
    state.gdiplusStarted = false;
    state.gdiplusToken = 0;
  }
  IOdbdNew::UnLoadOdbd();
  IKvDxf::UnLoad();
  IKvFile::UnLoad();
  FreeGisLibrary();
  Kv::SystemEventManager().FireSystemDestroyed();
  Kv::KvDrawExceptionUnInit();
  // The flags go back so that a save after the next start tries the sockets again.
  if (state.socketsStarted) KvDrawServices::Sockets().Cleanup();
  state.socketsStarted = false;
  state.socketsTried = false;
  KvDrawServices::StartLanguage().FreeTables();
}
