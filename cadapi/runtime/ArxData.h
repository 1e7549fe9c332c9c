#pragma once
// The process-wide record of the API: the class tree, the system registry, the host's
// callback object and the options and switches that the API's code reads directly. It exists
// once, is made when the library is loaded and is filled further by Kv::InitArx.
#include <map>
#include <set>

#include "cadapi/runtime/ArxClassHierarchy.h"

class CCmdRunManager;
class IKvArx;
class KvOutTimeControl;
class QyRxDictionary;

// The option fields: (type, name, value after the library is loaded).
#define KV_ARX_OPTION_FIELDS(X)                       \
  X(bool, isReadDwgExRecord, true)                    \
  X(bool, isSupportEntHandle, true)                   \
  X(bool, isReadNamedObjectsDictionary, true)         \
  X(bool, dynToolTip, true)                           \
  X(int, dynToolTipTime, 1000)                        \
  X(bool, isEnableUndo, false)                        \
  X(int, defOsmode, 0)                                \
  X(bool, isEnableCustomEntity, true)                 \
  X(bool, callReadOpt, false)                         \
  X(bool, fastIntersectWith, false)                   \
  X(bool, correctSamllHandle, true)                   \
  X(bool, enableOleShow, false)                       \
  X(bool, isMoveAttribText, true)                     \
  X(bool, serverMode, false)                          \
  X(bool, useNewTeigha, false)                        \
  X(bool, isCorrectImageSize, true)                   \
  X(bool, isUnlimitScale, false)                      \
  X(double, unlimitZoomScale, 512.0)                  \
  X(bool, disableAttribGrip, false)                   \
  X(bool, disableHandleAlloc, false)                  \
  X(bool, enableOrderSelect, false)                   \
  X(int, selectCount, 0)                              \
  X(bool, showShortcutCommandString, true)            \
  X(bool, draging, false)                             \
  X(bool, disableKvDrawXCustomEntity, false)          \
  X(bool, correctReadProxyEntity, false)              \
  X(bool, usingPathDrawSolid, false)                  \
  X(bool, displayBlockOnClosedLayer, false)           \
  X(bool, worddrawBlockAttrib, false)                 \
  X(bool, openNetworkFile, false)                     \
  X(bool, regenUseDatabaseBound, true)                \
  X(bool, showBlockHiddenLayer, false)                \
  X(bool, alwaysTwinke, false)                        \
  X(bool, enterRunPreCmd, true)                       \
  X(int, defaultDwgVersion, 23)                       \
  X(int, dimDragStatusFirst, 0)                       \
  X(int, dimDragStatusSecond, 1)                      \
  X(int, limitDisplayObjectNumber, 0)                 \
  X(bool, callMtextOdaExplodeFragments, true)         \
  X(bool, dynamicHighlight, false)                    \
  X(bool, nodifyUndoObject, false)                    \
  X(bool, autoShowCommandWindows, false)              \
  X(int, maxBoundaryCurveNum, 8000)                   \
  X(bool, drawLayoutBackground, true)                 \
  X(bool, useMyDxfRead, false)                        \
  X(bool, limitedUndo, false)                         \
  X(bool, dimTransformByBrowseAssertDisabled, false)  \
  X(bool, blockIntersectBlock, false)                 \
  X(bool, noClipExtents, false)                       \
  X(bool, fillInSelect, false)                        \
  X(bool, preciseSelection, false)                    \
  X(bool, useOCSWorldDraw, false)                     \
  X(bool, newLayoutSaveStrategy, false)               \
  X(bool, drawWipeoutFrame, true)                     \
  X(bool, disableViewUndo, false)                     \
  X(bool, viewUndoTouched, false)                     \
  X(bool, disableLayerUndo, false)                    \
  X(bool, layerUndoTouched, false)                    \
  X(bool, viewportsUseModelSpaceLinetypeScale, false) \
  X(bool, supportLayerxData, false)                   \
  X(bool, databaseCreated, false)                     \
  X(bool, fastReading, false)                         \
  X(uint32_t, osmodeObjectColor, 0x00FF00FFu)         \
  X(double, osmodeObjectSize, 10.0)

// The switches the scope guards change. Each thread has its own: a guard made on one thread
// (a reader converting a drawing, say) leaves the checks of every other thread alone, and two
// threads' guards cannot put back each other's values. A new thread starts from these values.
struct ArxThreadSwitches {
  bool enableAssertWrite = true;
  bool enableAssertRead = true;
  bool enableOpenNotify = true;
  bool enableCommandStackAddNewObject = true;
  bool enableCloseOption = true;
  bool disableOpenProtect = false;
  bool disableNotifyObjectModify = false;
  bool enableInvisibleToSpace = true;
  bool enableSetDefValForAddObject = true;
  // The regeneration time-out watch of this thread's regenerations.
  KvOutTimeControl* regenTimeOutControl = nullptr;

  // The calling thread's switches.
  static ArxThreadSwitches& Get();
};

class ArxData {
 public:
  ArxData();
  ArxData(const ArxData&) = delete;
  ArxData& operator=(const ArxData&) = delete;
  virtual ~ArxData();

  // The record; it lives from the library's load to its unload.
  static ArxData& Get();

  ArxClassHierarchy* classHierarchy = nullptr;
  // Null until Kv::InitArx.
  QyRxDictionary* sysRegistry = nullptr;
  // RGB -> colour index and colour index -> name; filled at start-up.
  std::map<uint32_t, int> rgbToIndex;
  std::map<int, CString> colorNames;
  // Record names treated like names that begin with "*".
  std::set<CString> anonymousNames;
  CString defQuickCommandFilePath;
  // The host's callback object, owned from Kv::InitArx on.
  IKvArx* arxCallback = nullptr;
  // The command runners' manager, made by Kv::InitArx so that it hears the kernel's events from
  // start-up on; it lives to the end of the process. Null in the server family, which has no
  // command runner.
  CCmdRunManager* cmdRunManager = nullptr;
  // Whether Kv::InitArx has run.
  bool started = false;
  // Whether the API's own services are installed (KvServices.h): from Kv::InitArx until a
  // shut-down takes them out.
  bool servicesInstalled = false;

#define KV_ARX_DECLARE_FIELD(type, name, value) type name = value;
  KV_ARX_OPTION_FIELDS(KV_ARX_DECLARE_FIELD)
#undef KV_ARX_DECLARE_FIELD
};
