#pragma once
// The one record of the drawing control that every control window, every static call of KvDraw
// and every command of the library shares: the options the host sets once for all controls,
// the defaults a new control document copies, and the library-wide objects. It is not per
// control; what belongs to one control lives in that control's window and document.
//
// There is one per process, KvDrawData::Get(): made when the library is loaded (before the
// drawing system starts) and destroyed when it is unloaded. All fields are read and written on
// the user-interface thread; the record takes no lock.
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "drawcore/core/CPropManagerReactorControl.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class ICallCommandId;
class IKvDrawCustomEventBase;
class IKvMap;
class InitGDIPlus;
class KvResourcesManager;
class KvTzFileDisplay;
class QyRxClass;

class KvDrawData {
 public:
  static KvDrawData& Get();

  // The TArch display with its worker pool, made on the first call; the same one ever after.
  KvTzFileDisplay* tzFileDisplayInstance();
  // The cursor of a cursor file: null, and nothing kept, when the file does not exist; else the
  // handle loaded the first time the path (as given, case-sensitive) was asked for, a failed
  // load kept as null too.
  HCURSOR loadCursorFile(const CString& path);

  // GDI+ start-up of the drawing system: its token, and whether shut-down must stop it.
  ULONG_PTR gdiplusToken = 0;
  bool gdiplusStarted = false;
  // Cursors, icons and brushes of the views, made by the start-up; the resources service that
  // made it keeps it.
  KvResourcesManager* resourcesManager = nullptr;
  // Between the start and the shut-down of the drawing system; no control window is made
  // while it is false. The live control windows themselves are the control host's
  // (KvDrawServices::ControlHost).
  bool systemInitialised = false;

  // Options keyed in the settings table (CKvInISet) as well as set by the host.
  bool showCommandWindow = false;
  bool showToolBar = true;
  bool useExToolBarTip = false;
  bool useIntelliSelect = true;
  bool mouseMoveView = true;
  bool showStatusBar = true;
  // While set, the message-cycle filter stands aside for the browser host.
  bool disableExitProcess = false;
  CString defCommand;
  bool rButtonDownZoomWindow = false;
  bool enableSaveDwgButton = true;
  bool onlyReadOpen = false;
  int coordDisplayPrecision = 6;
  // Folder of the browser tool bar file.
  CString resDir;
  // Hosts whose addresses may give tool bar and menu files, comma-separated ("BarFileHosts");
  // a file of another address is answered as a failed fetch, since its rows run commands.
  CString barFileHosts;
  bool showModelBar = true;
  // 0 or 1, read by the command-line edit windows.
  int commandMessageModify = 0;
  bool showCustomStatusBar = false;
  CString logoBmp;
  CString logoUrl;
  // The address the open-from-address command offers: none, as nothing leaves the machine
  // unless the host names a server.
  CString sampleUrl;
  bool leftButtonMoveView = false;
  // The magnifier's scale, from 1 to 12.
  double magnifyingClassScale = 5.0;
  // Period of entity flashing in milliseconds.
  int twinkleTime = 500;

  // Set by the host's command-number callback registration; not owned.
  ICallCommandId* drawCommandIdCall = nullptr;
  // The GDI+ start-up guard of KvDraw::GDIPlusInitialize.
  InitGDIPlus* gdiplus = nullptr;
  // Copied into each new control document.
  bool enableGripPoint = true;
  bool enableExGripPoint = false;
  bool enableSingleSelection = false;
  // True while a pan runs; set to be told when it ends.
  bool panRunning = false;
  bool panExitNotify = false;
  // The host's custom-event interface; not owned.
  IKvDrawCustomEventBase* customEventSink = nullptr;
  // Copied into each new control document.
  int maxGridNum = 200;
  // Cursors loaded from files by their path as given; the record owns the handles.
  std::map<CString, HCURSOR> cursorCache;
  bool viewModifyNotify = false;
  bool autoBakFile = false;
  bool deskCommandWindow = false;
  // The map module's interface; not owned.
  IKvMap* map = nullptr;
  // Default map centre and resolution, and the drawing origin of the map conversions.
  QyGePoint2d gisCentre = QyGePoint2d(11591028.865881287, 3592594.7654435136);
  double gisResolution = 152.87405657035217;
  QyGePoint2d gisOrigin = QyGePoint2d(0.0, 0.0);
  bool propertyEditWindow = false;
  // Reactors of the property window; the list is the record's, the reactors their owners'.
  CPropManagerReactorControl* propertyEditReactors = nullptr;
  bool autoClearSelectStatus = true;
  // Sockets started once by a save to an address; shut-down cleans them up.
  bool socketsStarted = false;
  bool socketsTried = false;
  // The map module's library while it is loaded; shut-down frees it.
  HMODULE gisLibrary = nullptr;
  // The class of the comparison entity, registered once per process by the start-up.
  QyRxClass* compareEntityClass = nullptr;
  // The clipboard hot keys.
  bool clipboard = false;
  bool showRulerWindow = false;
  bool showScrollWindow = false;
  bool showMenuBar = false;
  // The FTP server of the open-from-address road.
  CString ftpServer;
  CString ftpUser;
  CString ftpPassword;
  int ftpPort = 21;
  // Copied into each new control document.
  bool enableDeleteKey = true;
  // Read by the drawing read routine.
  bool autoZoomAll = false;
  // Library defaults copied into each new control document.
  bool corelDrawMode = false;
  bool drawExGripFrame = true;
  uint32_t gripColor = 0xFF3F00;
  uint32_t exGripColor = 0x60BF;
  bool createStatusTextEvent = false;
  CString defaultDirectory;
  bool toolBarContextMenu = false;
  // Read by the selection filters.
  bool selectLockLayer = true;
  bool editLayerForPE = true;
  // A flag the host sets and reads back.
  bool isKvCad = false;
  // Divisor of the mouse-wheel zoom step.
  double wheelZoomDivisor = 1.0;
  bool partialLoad = false;
  bool correctPrintPageMargin = false;
  double correctPrintValue = 2.0;
  // The TArch display and its worker pool; see tzFileDisplayInstance.
  KvTzFileDisplay* tzFileDisplay = nullptr;
  // Kinds of extended grips switched on.
  std::set<int> exGripKinds;
  bool callFindTextEvent = false;
  bool drawGridLine = false;
  bool showStatusBarButton = true;
  // The kind argument of the ruler window.
  int rulerKind = 0;
  // Base lengths from which the scale bar and the rulers pick their step.
  std::vector<double> scaleSteps = {10, 20, 25, 50, 100};
  bool customEditControl = false;
  bool customDeskCommandWindow = false;
  // Section of the control's profile entries.
  CString profileSection = L"KvDraw";
  // Downloads of the open-from-address road go through libcurl; when clear, only https
  // addresses do.
  bool useCurL = true;
  bool disableUndoHotKey = false;
  // Enter and Esc leave full-screen mode.
  bool escExitFullScreen = true;
  // Keys of the control's enciphered texts: two ASCII characters for the address texts, seven for
  // the conversion service's parameters (the service in use must hold the same). Keyed in the
  // settings table. The texts only keep their content from a casual look: these keys ship with
  // the control, so nothing secret may ever travel in such a text.
  CString desTextKey = L"Kv";
  CString desServerKey = L"KvCloud";

 protected:
  // Only the library's own record is made (Get); a derived record exists for tests alone.
  KvDrawData();
  // Unloaded while the drawing system still runs, the record says so on the debug output and
  // leaves what controls may still use (the cached cursors, the property-edit reactors and the
  // TArch display) in place; otherwise it frees all it owns.
  virtual ~KvDrawData();

 public:
  KvDrawData(const KvDrawData&) = delete;
  KvDrawData& operator=(const KvDrawData&) = delete;
};
