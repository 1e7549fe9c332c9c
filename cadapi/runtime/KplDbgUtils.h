#pragma once
// Small self-contained operations for plug-ins: each opens, changes and closes what it needs,
// so that the caller never handles the open protocol. Ids, entity names and handle texts;
// adding to the current space; picking and finding entities (desktop family); text styles,
// layers, image definitions and blocks read from drawing files, each returned unchanged when
// one of the name exists already; the locked-layer test; user coordinates; system variables by
// type; record names; groups (desktop family); a wipeout from points; layouts.
//
// A null database means the active document's database. Failures come back as the status 3
// (291 for the group operations), the null id, an empty text, false or an empty array; nothing
// is shown except the handle error line that handleStrToObjId prints when asked. The
// operations are defined with the global functions, the server family's index queries with the
// index table.
#include <cstdint>
#include <list>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/win/CString.h"

class KvSSGetSubEntity;
class QyDbDatabase;
class QyDbHandle;
class QyDbEntity;
class QyDbObject;

class KplDbgUtils {
 public:
  KplDbgUtils() = default;
  virtual ~KplDbgUtils() = default;

  // --- Ids, entity names and handle texts ---
  // The id's record pointer into the two halves of the name, or back; 0.
  static Qycore::ErrorStatus objIdToEname(const QyDbObjectId& id, int32_t name[2]);
  static Qycore::ErrorStatus enameToObjId(const int32_t name[2], QyDbObjectId& id);
  // The id of the handle in the database: 0; otherwise 3, with the error line on the command
  // line when `print` is set. A database is required.
  static Qycore::ErrorStatus handleStrToObjId(QyDbDatabase* database, const TCHAR* handle,
                                              QyDbObjectId& id, bool print = false);
  // The handle text of an object the caller holds: upper-case hexadecimal, "0" outside any
  // database. Answers the text's buffer.
  static const TCHAR* objToHandleStr(const QyDbObject* object, CString& text);
  // The same through the id; the out text is left alone and "" answered when it cannot open.
  static const TCHAR* objIdToHandleStr(const QyDbObjectId& id, CString& text);

  // --- Adding to the current space (the entity stays open; the AndClose forms close it) ---
  static Qycore::ErrorStatus addToCurrentSpace(QyDbEntity* entity, QyDbDatabase* database);
  static Qycore::ErrorStatus addToCurrentSpace(QyDbEntity* entity);
  static Qycore::ErrorStatus addToCurrentSpaceAndClose(QyDbEntity* entity, QyDbDatabase* database);
  static Qycore::ErrorStatus addToCurrentSpaceAndClose(QyDbEntity* entity);

  // --- Tables, records and dictionaries ---
  static QyDbObjectId addTrueTypeTextStyle(const TCHAR* name, const TCHAR* face,
                                           double widthFactor = 1.0,
                                           QyDbDatabase* database = nullptr);
  static QyDbObjectId addTextStyle(const TCHAR* name, const TCHAR* fontFile,
                                   const TCHAR* bigFontFile, double widthFactor = 1.0,
                                   QyDbDatabase* database = nullptr);
  static QyDbObjectId addLayer(const TCHAR* name, const QyDbObjectId& linetype = QyDbObjectId(),
                               const QyCmColor* colour = nullptr, QyDbDatabase* database = nullptr);
#ifndef KV_SERVER_FAMILY
  // --- Picking and finding ---
  // Asks the user to pick one entity: among the entities under the pick the nearest one, and
  // among those within five pick sizes of it the one drawn on top. 5100 with the id and the
  // picked world point, 5101 when nothing lies there, -5001 without an active document, or
  // the pick's own code (cancel, keyword) unchanged.
  static int selectEnt(const TCHAR* prompt, const resbuf* filter, QyDbObjectId& id,
                       QyGePoint3d& point, bool skipLocked = false,
                       KvSSGetSubEntity* subEntities = nullptr);
  // Every entity touching the square of half side `tolerance` about the world point (negative:
  // 0.6 pick sizes) that passes the filter, in place of what `ids` held; true when there is one.
  static bool findEntAtPoint(const QyGePoint3d& point, const resbuf* filter,
                             QyArray<QyDbObjectId>& ids, double tolerance = -1.0,
                             KvSSGetSubEntity* subEntities = nullptr);
  // Zooms the entity's document to its extents with a margin of `percent` of their larger
  // side; false when it has no extents or no document.
  static bool putEntityInView(const QyDbObjectId& id, double percent = 10.0);

  // --- Tables, records and dictionaries of the desktop family ---
  // The named image definition in the image dictionary (made when missing); an empty name is
  // the file's name without folder and extension.
  static QyDbObjectId addImageDefine(const TCHAR* path, const TCHAR* name = nullptr,
                                     QyDbDatabase* database = nullptr);
  // The named block; when missing, the drawing file read through the file modules becomes
  // that block. An empty name is the file's name; the null id when the file cannot be read.
  static QyDbObjectId addBlockRecord(const TCHAR* path, const TCHAR* name = nullptr,
                                     QyDbDatabase* database = nullptr,
                                     const TCHAR* password = nullptr,
                                     int content = kDefaultReadContent);
  // The read-content value that stands for the process's default (everything).
  static constexpr int kDefaultReadContent = -1;
#endif
  // Moves the block's base point to the middle of its entities' box (the entities stay).
  static bool compteBlkOriginPointToCenter(const QyDbObjectId& blockRecord);
  static CString getSymbolTableRecordName(const QyDbObjectId& id, bool includeAnonymous = false);

  // --- Layers ---
  // True also when the entity or its layer cannot be opened.
  static bool isOnLockedLayer(const QyDbObjectId& id);
  static bool isOnLockedLayer(const QyDbEntity* entity);

  // --- User coordinates: through the database's user system; without a database the points
  // stay as they are, and a vector never moves with the system's origin ---
  static void getUcsToWcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database);
  static void getWcsToUcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database);
  static QyGePoint3d wcsToUcs(const QyGePoint3d& point, QyDbDatabase* database);
  static QyGeVector3d wcsToUcs(const QyGeVector3d& vector, QyDbDatabase* database);
  static QyGePoint3d ucsToWcs(const QyGePoint3d& point, QyDbDatabase* database);
  static QyGeVector3d ucsToWcs(const QyGeVector3d& vector, QyDbDatabase* database);
  static void wcsToUcs(double point[3], QyDbDatabase* database = nullptr);
  static void ucsToWcs(double point[3], QyDbDatabase* database = nullptr);
  static void wcsToUcs(QyArray<QyGePoint3d>& points, QyDbDatabase* database = nullptr);
  static void ucsToWcs(QyArray<QyGePoint3d>& points, QyDbDatabase* database = nullptr);

  // --- System variables: 0, or 3 ---
  static Qycore::ErrorStatus getSysVar(const TCHAR* name, int32_t& value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus getSysVar(const TCHAR* name, double& value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus getSysVar(const TCHAR* name, CString& value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus getSysVar(const TCHAR* name, QyGePoint3d& value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus getSysVar(const TCHAR* name, QyGePoint2d& value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus setSysVar(const TCHAR* name, int32_t value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus setSysVar(const TCHAR* name, double value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus setSysVar(const TCHAR* name, const TCHAR* value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus setSysVar(const TCHAR* name, const QyGePoint3d& value,
                                       QyDbDatabase* database = nullptr);
  static Qycore::ErrorStatus setSysVar(const TCHAR* name, const QyGePoint2d& value,
                                       QyDbDatabase* database = nullptr);

#ifndef KV_SERVER_FAMILY
  // --- Groups (a database is required) ---
  // Appends the entities to the group of the name, made when there is none (an empty name
  // lets the dictionary name it); 0, or 291.
  static Qycore::ErrorStatus createGroup(const TCHAR* name, QyDbDatabase* database,
                                         const QyDbObjectIdArray& ids,
                                         QyDbObjectId* groupId = nullptr);
  static QyDbObjectId getGroup(const TCHAR* name, QyDbDatabase* database);
  // Appends the id of every group, in dictionary order.
  static void getAllGroupName(QyDbObjectIdArray& ids, QyDbDatabase* database);
  // Appends the groups holding the entity; true when the array then holds any.
  static bool getGroupForEntity(const QyDbObjectId& entity, QyDbObjectIdArray& groups);
  // Erases the first group that holds the entity: 0, or 3 when none does.
  static Qycore::ErrorStatus deleteGroupEx(const QyDbObjectId& entity);
  static Qycore::ErrorStatus deleteGroup(const TCHAR* name, QyDbDatabase* database);

  // A wipeout over the closed polygon of the points in the current space of the active
  // document; the null id for fewer than three points.
  static QyDbObjectId createWipeout(const QyArray<QyGePoint3d>& points);
#endif

  // --- Layouts ---
  static void GetAllLayoutName(std::list<CString>& names, QyDbDatabase* database = nullptr);
  static CString GetCurrentLayout();
  static QyDbObjectId getLayoutId(QyDbDatabase* database, const TCHAR* name);

#ifdef KV_SERVER_FAMILY
  // --- Index queries of the web back end (defined with the index table) ---
  // The index kept with the object of the id; 0 for a null id or one without an object.
  static uint32_t objIdToIdIndex(const QyDbObjectId& id);
  // The index of the object the handle names in the database; 0 when none has that handle.
  static uint32_t handleToIdIndex(QyDbDatabase* database, const QyDbHandle& handle);
  // The id of the index; null when the index is not in the table.
  static QyDbObjectId IdIndexToObjId(uint32_t index);
#endif

 protected:
#ifndef KV_SERVER_FAMILY
  // The first hatch (or custom entity) on an unlocked layer whose shape holds the world
  // point, among those crossing the visible part of the active viewport.
  static bool selectHatchOnPoint(const QyGePoint3d& point, QyDbObjectId& id);
#endif
  static Qycore::ErrorStatus setVar(const TCHAR* name, const resbuf* value, QyDbDatabase* database);
};
