#pragma once
// Scoped option guards: each changes one switch of the option record (or one pair) for the
// lifetime of a stack object. Saving guards put the old value back and so nest; the guards
// marked "fixed" write a fixed value at their end, so an inner one ends the effect for an
// outer one too. Copies put back the same saved value again. The switches of the object checks,
// notifications, close work, added objects' defaults, the view-record close event and the
// regeneration time-out are the calling thread's own (ArxThreadSwitches): a guard changes them
// for its own thread only and must end on it.
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

class KvOutTimeControl;

// Saves a bool switch of the record, sets it, writes the saved value back.
template <bool ArxData::*Field, bool Value>
class KvArxSavingGuard {
 public:
  KvArxSavingGuard() : m_saved(ArxData::Get().*Field) { ArxData::Get().*Field = Value; }
  KvArxSavingGuard(const KvArxSavingGuard&) = default;
  KvArxSavingGuard& operator=(const KvArxSavingGuard&) = default;
  virtual ~KvArxSavingGuard() { ArxData::Get().*Field = m_saved; }

 private:
  bool m_saved;
};

// The same for a switch of the calling thread: the guard must end on the thread that made it.
template <bool ArxThreadSwitches::*Field, bool Value>
class KvArxThreadSavingGuard {
 public:
  KvArxThreadSavingGuard() : m_saved(ArxThreadSwitches::Get().*Field) {
    ArxThreadSwitches::Get().*Field = Value;
  }
  KvArxThreadSavingGuard(const KvArxThreadSavingGuard&) = default;
  KvArxThreadSavingGuard& operator=(const KvArxThreadSavingGuard&) = default;
  virtual ~KvArxThreadSavingGuard() { ArxThreadSwitches::Get().*Field = m_saved; }

 private:
  bool m_saved;
};

// Sets a bool switch of the record and writes false at its end (fixed).
template <bool ArxData::*Field>
class KvArxFixedGuard {
 public:
  KvArxFixedGuard() { ArxData::Get().*Field = true; }
  KvArxFixedGuard(const KvArxFixedGuard&) = default;
  KvArxFixedGuard& operator=(const KvArxFixedGuard&) = default;
  virtual ~KvArxFixedGuard() { ArxData::Get().*Field = false; }
};

class CDisableAssertWrite
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::enableAssertWrite, false> {};
class CDisableAssertRead
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::enableAssertRead, false> {};
class CDisablOpenNotify
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::enableOpenNotify, false> {};
class CDisableOpenProtect
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::disableOpenProtect, true> {};
class CDesableNodifyObjectModify
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::disableNotifyObjectModify, true> {};
class CDesablenvisibleToSpace
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::enableInvisibleToSpace, false> {};
class CDisableCommandStackAddNewObjectOption
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::enableCommandStackAddNewObject, false> {};
// Same effect as the disabling guard above: both switch the recording off.
class CSetCommandStackAddNewObjectOption
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::enableCommandStackAddNewObject, false> {};
class CDisableSetDefValForAddObject
    : public KvArxThreadSavingGuard<&ArxThreadSwitches::enableSetDefValForAddObject, false> {};
class KvSetBlockintersectBlock : public KvArxSavingGuard<&ArxData::blockIntersectBlock, true> {};
class KvSetDisplayBlockOnClosedLayer
    : public KvArxSavingGuard<&ArxData::displayBlockOnClosedLayer, true> {};
class KvSetWorddrawBlockAttrib : public KvArxSavingGuard<&ArxData::worddrawBlockAttrib, true> {};

class KvSetFastReading : public KvArxFixedGuard<&ArxData::fastReading> {};
class KvSetCallReadOpt : public KvArxFixedGuard<&ArxData::callReadOpt> {};
class CKvFastIntersectWith : public KvArxFixedGuard<&ArxData::fastIntersectWith> {};
class KvSetDraging : public KvArxFixedGuard<&ArxData::draging> {};
// While alive, a clipped block reference measures its whole block.
class QyDbBlockReferenceImpNo : public KvArxFixedGuard<&ArxData::noClipExtents> {};
class CDisabledBrowseAssert_QyDbDimension_transformBy
    : public KvArxFixedGuard<&ArxData::dimTransformByBrowseAssertDisabled> {};
// Objects added while it lives get the null handle: the handle counter is left alone.
class CDisableHandleAlloc : public KvArxFixedGuard<&ArxData::disableHandleAlloc> {};

// Switches the close processing of write-opened objects off for the guard's lifetime. It acts
// only while the object checks run (on the desktop, not while an animation runs outside its
// frame drawing; the server family runs no animation, so there it always acts), and it only
// ever puts back what it changed itself.
class CDisableCloseOption {
 public:
  CDisableCloseOption();
  CDisableCloseOption(const CDisableCloseOption&) = default;
  CDisableCloseOption& operator=(const CDisableCloseOption&) = default;
  virtual ~CDisableCloseOption();

 private:
  bool m_active = false;
  bool m_saved = true;
};

// Server mode for the guard's lifetime, in the option record and in the base library.
class CEnableServeMode {
 public:
  CEnableServeMode();
  CEnableServeMode(const CEnableServeMode&) = default;
  CEnableServeMode& operator=(const CEnableServeMode&) = default;
  virtual ~CEnableServeMode();
  static bool isServerMode();

 private:
  bool m_saved;
};

// Saves the dimension drag status pair and sets it to the arguments.
class CSetDimDragStatus {
 public:
  CSetDimDragStatus(int first, int second);
  CSetDimDragStatus(const CSetDimDragStatus&) = default;
  CSetDimDragStatus& operator=(const CSetDimDragStatus&) = default;
  virtual ~CSetDimDragStatus();

 private:
  int m_savedFirst;
  int m_savedSecond;
};

// Installs a regeneration time-out watch (fixed: null and "no time-out return" at its end).
class CSetRegenTimeOut {
 public:
  explicit CSetRegenTimeOut(KvOutTimeControl* control);
  CSetRegenTimeOut(const CSetRegenTimeOut&) = default;
  CSetRegenTimeOut& operator=(const CSetRegenTimeOut&) = default;
  virtual ~CSetRegenTimeOut();

  // False without a watch, else whether its time has run out.
  static bool isTimeOut();
  // A regeneration that stopped on time-out says so here...
  static void setTimeOutReturn();
  // ...and the code that installed the guard asks before the guard ends.
  static bool isTimeOutReturn();

  // Per thread, as the watch is.
  static thread_local bool s_isTimeOuReturn;
};

// Switches the close event of view records off for the guard's lifetime (saving).
class CTempDisableQyDbAbstractViewTableRecordCloseEvent {
 public:
  CTempDisableQyDbAbstractViewTableRecordCloseEvent();
  CTempDisableQyDbAbstractViewTableRecordCloseEvent(
      const CTempDisableQyDbAbstractViewTableRecordCloseEvent&) = default;
  CTempDisableQyDbAbstractViewTableRecordCloseEvent& operator=(
      const CTempDisableQyDbAbstractViewTableRecordCloseEvent&) = default;
  virtual ~CTempDisableQyDbAbstractViewTableRecordCloseEvent();
  static bool IsDisable();

  // Per thread, as the other guards' switches are.
  static thread_local bool s_isDisable;

 private:
  bool m_saved;
};

// Keeps the module state's resource handle that is current when it is made (its maker then
// installs another) and puts it back when it goes.
class CLocalResource {
 public:
  CLocalResource();
  CLocalResource(const CLocalResource&) = delete;
  CLocalResource& operator=(const CLocalResource&) = delete;
  virtual ~CLocalResource();

 private:
  HINSTANCE m_saved;
};

// Changes nothing at either end.
class CSetBrowneTempSave {
 public:
  CSetBrowneTempSave() = default;
  CSetBrowneTempSave(const CSetBrowneTempSave&) = default;
  CSetBrowneTempSave& operator=(const CSetBrowneTempSave&) = default;
  virtual ~CSetBrowneTempSave() = default;
};

class QyDbDatabase;

// Switches the automatic graphics update of one database off for the guard's lifetime and puts
// the database's own value back (saving). A null database is left alone.
class CNoAutoUpdateGraphicsManager {
 public:
  explicit CNoAutoUpdateGraphicsManager(QyDbDatabase* database);
  CNoAutoUpdateGraphicsManager(const CNoAutoUpdateGraphicsManager&) = default;
  CNoAutoUpdateGraphicsManager& operator=(const CNoAutoUpdateGraphicsManager&) = default;
  virtual ~CNoAutoUpdateGraphicsManager();

 private:
  QyDbDatabase* m_database;
  bool m_saved = true;
};

// While a layout other than model space is current in the active document, makes the
// model-space display current for the guard's lifetime and brings the points into its search
// space; the saved display becomes current again at its end. Otherwise it changes nothing.
class CTempSSetToModel {
 public:
  explicit CTempSSetToModel(const QyArray<QyGePoint3d>& points);
  CTempSSetToModel(const CTempSSetToModel&) = default;
  CTempSSetToModel& operator=(const CTempSSetToModel&) = default;
  virtual ~CTempSSetToModel();

 private:
  bool m_saved = false;
  void* m_displayData = nullptr;
};
