/*
 * Connects the global option functions to fields of the single record that ArxData::Get returns.
 * The macros generate plain stores and loads, while the functions written out by hand at the end
 * add conditions: the undo switches can be refused, the layer data switch can be ignored, and the
 * default snap mode also goes to the application profile. Nothing here locks the record or tells
 * other code of a change, so a new value counts from the next time the record is read.
 */
#include "cadapi/database/KvArxOptions.h"

#include "cadapi/runtime/KvDbGlobal.h"

#include "cadapi/runtime/ArxData.h"
#include "platform/win/Profile.h"

namespace {
// Fetches the record anew at each call, so no reference to it is kept between calls.
ArxData& Data() { return ArxData::Get(); }
}  // namespace

// TYPE must match the parameter in the header: another type would define a separate overload, and
// the declared function would be missing at link time. FIELD must be a member of ArxData; a value
// of another arithmetic type would be converted without an error.
#define KV_ARX_SETTER(NAME, TYPE, FIELD) \
  void NAME(TYPE value) { Data().FIELD = value; }
// Returns a copy of the field, so a caller that keeps the result does not see later changes.
#define KV_ARX_GETTER(NAME, TYPE, FIELD) \
  TYPE NAME() { return Data().FIELD; }

namespace Kv {

// This line expands to void SetIsReadDwgExRecord(bool value) { Data().isReadDwgExRecord = value;
// }. A setter without a getter, such as SetDynToolTip, is still complete, because readers can take
// the field from the record.
KV_ARX_SETTER(SetIsReadDwgExRecord, bool, isReadDwgExRecord)
KV_ARX_GETTER(IsReadDwgExRecord, bool, isReadDwgExRecord)
KV_ARX_SETTER(SetIsSupportEntHandle, bool, isSupportEntHandle)
KV_ARX_GETTER(IsSupportEntHandle, bool, isSupportEntHandle)
KV_ARX_SETTER(SetIsReadNamedObjectsDictionary, bool, isReadNamedObjectsDictionary)
KV_ARX_GETTER(IsReadNamedObjectsDictionary, bool, isReadNamedObjectsDictionary)
KV_ARX_SETTER(SetDynToolTip, bool, dynToolTip)
KV_ARX_SETTER(SetDynToolTipTime, int, dynToolTipTime)
KV_ARX_SETTER(SetIsEnableUndo, bool, isEnableUndo)
KV_ARX_GETTER(IsEnableUndo, bool, isEnableUndo)
KV_ARX_SETTER(SetEnableCustomEntity, bool, isEnableCustomEntity)
KV_ARX_GETTER(IsEnableCustomEntity, bool, isEnableCustomEntity)
KV_ARX_SETTER(SetCorrectSamllHandle, bool, correctSamllHandle)
KV_ARX_SETTER(SetEnableOleShow, bool, enableOleShow)
KV_ARX_GETTER(IsEnableOleShow, bool, enableOleShow)
KV_ARX_SETTER(SetIsMoveAttribText, bool, isMoveAttribText)
KV_ARX_GETTER(IsMoveAttribText, bool, isMoveAttribText)
KV_ARX_SETTER(SetUseNewTeigha, bool, useNewTeigha)
KV_ARX_GETTER(IsUseNewTeigha, bool, useNewTeigha)
KV_ARX_SETTER(SetIsCorrectImageSize, bool, isCorrectImageSize)
KV_ARX_GETTER(IsCorrectImageSize, bool, isCorrectImageSize)
KV_ARX_SETTER(SetIsUnlimitScale, bool, isUnlimitScale)
KV_ARX_GETTER(IsUnlimitScale, bool, isUnlimitScale)
KV_ARX_SETTER(SetDisableAttribGrip, bool, disableAttribGrip)
KV_ARX_SETTER(SetEnableOrderSelect, bool, enableOrderSelect)
KV_ARX_GETTER(IsEnableOrderSelect, bool, enableOrderSelect)
void AddSelectCount() { ++Data().selectCount; }
// SetDisplayBlockOnClosedLayer, further down, writes the same field that the guard
// KvSetDisplayBlockOnClosedLayer saves. A value set while such a guard is alive is lost when the
// guard puts its saved value back.
KV_ARX_SETTER(SetShowShortcutCommandString, bool, showShortcutCommandString)
KV_ARX_SETTER(setDisableKvDrawXCustomEntity, bool, disableKvDrawXCustomEntity)
KV_ARX_GETTER(isDisableKvDrawXCustomEntity, bool, disableKvDrawXCustomEntity)
KV_ARX_SETTER(setCorrectReadProxyEntity, bool, correctReadProxyEntity)
KV_ARX_GETTER(isCorrectReadProxyEntity, bool, correctReadProxyEntity)
KV_ARX_SETTER(SetUsingPathDrawSolid, bool, usingPathDrawSolid)
KV_ARX_SETTER(SetDisplayBlockOnClosedLayer, bool, displayBlockOnClosedLayer)
KV_ARX_SETTER(setOpenNetworkFile, bool, openNetworkFile)
KV_ARX_GETTER(isOpenNetworkFile, bool, openNetworkFile)
KV_ARX_SETTER(setRegenUseDatabaseBound, bool, regenUseDatabaseBound)
KV_ARX_GETTER(isRegenUseDatabaseBound, bool, regenUseDatabaseBound)
KV_ARX_SETTER(setShowBlockHiddenLayer, bool, showBlockHiddenLayer)
KV_ARX_SETTER(setAlwaysTwinke, bool, alwaysTwinke)
KV_ARX_GETTER(isAlwaysTwinke, bool, alwaysTwinke)
KV_ARX_SETTER(setEnterRunPreCmd, bool, enterRunPreCmd)
KV_ARX_GETTER(defaultDwgVersion, int, defaultDwgVersion)
KV_ARX_SETTER(setDefaultDwgVersion, int, defaultDwgVersion)
KV_ARX_SETTER(setLimitDisplayObjectNumber, int32_t, limitDisplayObjectNumber)
KV_ARX_SETTER(setCallMtextOdaExplodeFragments, bool, callMtextOdaExplodeFragments)
KV_ARX_GETTER(isCallMtextOdaExplodeFragments, bool, callMtextOdaExplodeFragments)
KV_ARX_SETTER(initDynamicHighlight, bool, dynamicHighlight)
KV_ARX_GETTER(isDynamicHighlight, bool, dynamicHighlight)
KV_ARX_SETTER(EnableNodifyUndoObject, bool, nodifyUndoObject)
KV_ARX_SETTER(setAutoShowCommandWindows, bool, autoShowCommandWindows)
KV_ARX_SETTER(SetMaxBoundaryCurveNum, int, maxBoundaryCurveNum)
KV_ARX_SETTER(SetDrawLayoutBackground, bool, drawLayoutBackground)
KV_ARX_SETTER(SetUseMyDxfRead, bool, useMyDxfRead)
KV_ARX_SETTER(SetLimitedUndo, bool, limitedUndo)
void SetDefQuickCommandFilePath(const CString& path) { Data().defQuickCommandFilePath = path; }
KV_ARX_SETTER(SetFillInSelect, bool, fillInSelect)
KV_ARX_SETTER(SetPreciseSelection, bool, preciseSelection)
KV_ARX_GETTER(IsPreciseSelection, bool, preciseSelection)
KV_ARX_SETTER(SetUseOCSWorldDraw, bool, useOCSWorldDraw)
KV_ARX_SETTER(SetNewLayoutSaveStrategy, bool, newLayoutSaveStrategy)
KV_ARX_GETTER(IsNewLayoutSaveStrategy, bool, newLayoutSaveStrategy)
KV_ARX_SETTER(SetDrawWipeoutFrame, bool, drawWipeoutFrame)
KV_ARX_GETTER(IsDisableViewUndo, bool, disableViewUndo)
KV_ARX_GETTER(isSupportLayerxData, bool, supportLayerxData)
KV_ARX_SETTER(setOsmodeObjectColor, uint32_t, osmodeObjectColor)
KV_ARX_GETTER(getOsmodeObjectColor, uint32_t, osmodeObjectColor)
KV_ARX_SETTER(setOsmodeObjectSize, double, osmodeObjectSize)
KV_ARX_GETTER(getOsmodeObjectSize, double, osmodeObjectSize)

bool SetDisableViewUndo(bool on) {
  // The flag is only read here, so a refusal does not clear it. The argument is not compared with
  // the current value: even a call that would change nothing returns false once the flag is set.
  if (Data().viewUndoTouched) return false;
  Data().disableViewUndo = on;
  return true;
}

bool SetDisableLayerUndo(bool on) {
  // Layers have their own flag, so this switch can still be open to change when the view switch is
  // already refused, and the other way round.
  if (Data().layerUndoTouched) return false;
  Data().disableLayerUndo = on;
  return true;
}

void SetSupportLayerxData(bool on) {
  // The caller gets no sign that the value was dropped; isSupportLayerxData tells which value
  // holds.
  if (!Data().databaseCreated) Data().supportLayerxData = on;
}

bool SetViewportsUseModelSpaceLinetypeScale(bool on) {
  Data().viewportsUseModelSpaceLinetypeScale = on;
  return true;
}

// The stored mode is what new drawings take; the profile is shared with the host program, which
// may change it at any time, so the answer is read from the profile at every call. A process
// without an application object has no profile of its own to read or write.
int GetDefOsmode() {
  // The stored field is no fallback here: after SetDefOsmode(5) in a process without an
  // application object, this still returns 0.
  if (qyedGetAcadWinApp() == nullptr) return 0;
  // 16383 is the answer while the profile has no such entry, so an application that never stored a
  // mode gets 16383 and not 0.
  return WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 16383);
}

void SetDefOsmode(int mode) {
  // Stored before the application test, so the record takes the mode even where no profile can be
  // written.
  Data().defOsmode = mode;
  // Section and key must stay the same as in GetDefOsmode, or a stored mode would not be found
  // again.
  if (qyedGetAcadWinApp() != nullptr)
    WinWriteProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", mode);
}

}  // namespace Kv
