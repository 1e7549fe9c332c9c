#pragma once
// The global setters and getters of the process options. Each stores its argument in the
// option record or returns the field; the code that honours an option reads the record.
#include <cstdint>

#include "platform/win/CString.h"

namespace Kv {

void SetIsReadDwgExRecord(bool on);
bool IsReadDwgExRecord();
void SetIsSupportEntHandle(bool on);
bool IsSupportEntHandle();
void SetIsReadNamedObjectsDictionary(bool on);
bool IsReadNamedObjectsDictionary();
void SetDynToolTip(bool on);
void SetDynToolTipTime(int milliseconds);
void SetIsEnableUndo(bool on);
bool IsEnableUndo();
void SetEnableCustomEntity(bool on);
bool IsEnableCustomEntity();
void SetCorrectSamllHandle(bool on);
void SetEnableOleShow(bool on);
bool IsEnableOleShow();
void SetIsMoveAttribText(bool on);
bool IsMoveAttribText();
void SetUseNewTeigha(bool on);
bool IsUseNewTeigha();
void SetIsCorrectImageSize(bool on);
bool IsCorrectImageSize();
void SetIsUnlimitScale(bool on);
bool IsUnlimitScale();
void SetDisableAttribGrip(bool on);
void SetEnableOrderSelect(bool on);
bool IsEnableOrderSelect();
// Adds one to the selection counter.
void AddSelectCount();
void SetShowShortcutCommandString(bool on);
void setDisableKvDrawXCustomEntity(bool on);
bool isDisableKvDrawXCustomEntity();
void setCorrectReadProxyEntity(bool on);
bool isCorrectReadProxyEntity();
void SetUsingPathDrawSolid(bool on);
void SetDisplayBlockOnClosedLayer(bool on);
void setOpenNetworkFile(bool on);
bool isOpenNetworkFile();
void setRegenUseDatabaseBound(bool on);
bool isRegenUseDatabaseBound();
void setShowBlockHiddenLayer(bool on);
void setAlwaysTwinke(bool on);
bool isAlwaysTwinke();
void setEnterRunPreCmd(bool on);
// The DWG version a save uses when asked for version 409.
int defaultDwgVersion();
void setDefaultDwgVersion(int version);
void setLimitDisplayObjectNumber(int32_t count);
void setCallMtextOdaExplodeFragments(bool on);
bool isCallMtextOdaExplodeFragments();
void initDynamicHighlight(bool on);
bool isDynamicHighlight();
void EnableNodifyUndoObject(bool on);
void setAutoShowCommandWindows(bool on);
void SetMaxBoundaryCurveNum(int count);
void SetDrawLayoutBackground(bool on);
void SetUseMyDxfRead(bool on);
void SetLimitedUndo(bool on);
void SetDefQuickCommandFilePath(const CString& path);
void SetFillInSelect(bool on);
void SetPreciseSelection(bool on);
bool IsPreciseSelection();
void SetUseOCSWorldDraw(bool on);
void SetNewLayoutSaveStrategy(bool on);
bool IsNewLayoutSaveStrategy();
void SetDrawWipeoutFrame(bool on);
// Refused (false, no change) once a view record has passed an undo filer.
bool SetDisableViewUndo(bool on);
bool IsDisableViewUndo();
// Refused (false, no change) once a layer record has passed an undo filer.
bool SetDisableLayerUndo(bool on);
// Ignored once the first database exists.
void SetSupportLayerxData(bool on);
bool isSupportLayerxData();
// Always true.
bool SetViewportsUseModelSpaceLinetypeScale(bool on);
// The object-snap marker: its colour value (red in the low byte) and size.
void setOsmodeObjectColor(uint32_t color);
uint32_t getOsmodeObjectColor();
void setOsmodeObjectSize(double size);
double getOsmodeObjectSize();
// Stores the default object snap mode and writes it to the application profile.
void SetDefOsmode(int mode);
int GetDefOsmode();

}  // namespace Kv
