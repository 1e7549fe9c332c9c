#pragma once
// The static face of the server drawing library: start-up and shut-down of the whole server
// drawing system, the drawing server and the active control object, the view colour, paths and
// file types. Every operation is static; the class has no data. Called from the host's one
// thread.
#include <map>
#include <string>
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/KvPointTypes.h"
#include "platform/win/KvStringA.h"
#include "base/server/KvFileType.h"
#include "platform/server/KvTypes.h"

class IKvInformationFaceObserver;
class KvDrawServer;
class KvOcxObject;
class QyDbDatabase;
class QyDbHatch;
class QyDbLinetypeTableRecord;
class QyDbObjectId;
class QyGeMatrix3d;
struct resbuf;

class KvDraw {
 public:
  KvDraw() = default;
  KvDraw(const KvDraw&) = default;
  KvDraw(KvDraw&&) = default;
  // Assignments copy nothing: there is nothing to copy.
  KvDraw& operator=(const KvDraw&) { return *this; }
  KvDraw& operator=(KvDraw&&) { return *this; }

  // Start-up and the global state.

  // Starts the kernel, the CAD runtime with the library's file module, the DWG module and the
  // "Kv_Undo" command, once; later calls only confirm. None of the arguments is read. True.
  static bool InitKvDraw(bool flag = false, const void* first = nullptr,
                         const void* second = nullptr, const void* third = nullptr,
                         const void* fourth = nullptr);
  // Destroys the control objects and the drawing server and shuts the CAD runtime and the base
  // library down; nothing when not started. True.
  static bool UnInitKvDraw();
  // The drawing server, made with its two control objects on the first call.
  static KvDrawServer* createServer();
  static KvDrawServer* getServer();
  // The server's main and background control objects; null without a server.
  static KvOcxObject* getOcx();
  static KvOcxObject* getBackgroundOcx();
  // The control object of the active document; null when none is active.
  static KvOcxObject* GetCurOcxHandle();
  // Makes the control object's document the active one; false for null.
  static bool SetCurOcxHandle(KvOcxObject* ocx);
  // Destroys a control object of the list; when it was the active one the first other object
  // of the list becomes active (none when there is no other). 0 for null and for the server's
  // own two control objects, which the server keeps for its whole life; else 1 (also for an
  // object the list does not hold, which is left alone).
  static int FreeKvDrawMem(KvOcxObject* ocx);
  // The control object whose document owns the database; null when there is none.
  static KvOcxObject* GetOcxHandleFormDatabase(QyDbDatabase* database);
  // The database of the control object's document (null: the active control object).
  static QyDbDatabase* GetDatabase(KvOcxObject* ocx = nullptr);
  // The process-wide view colour; the control object is not used.
  static void SetViewColor(unsigned char red, unsigned char green, unsigned char blue,
                           KvOcxObject* ocx = nullptr);
  static void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue,
                           KvOcxObject* ocx = nullptr);

  // Paths and file types. Both separators are taken; results use "/".

  // The type by the text after the last "." of the whole path, in any letter case.
  static Kv::FileType GetFileType(const KvStringA& path);
  // The text after the last separator, without its last extension unless asked.
  static KvStringA SplitFileName(const KvStringA& path, bool withExtension);
  static std::string SplitFileName(const std::string& path, bool withExtension);
  // Folder (before the last "/"), name and extension (after the name's last "."). An output
  // whose part the path lacks is left as it was; false, touching nothing, for an empty path.
  static bool SplitPath(KvStringA path, KvStringA& folder, KvStringA& name, KvStringA& extension);
  // The path when it exists, else its file name in the work folder when that exists, else the
  // bare file name.
  static KvStringA AdjustFilePath(KvStringA path);
  // True for an existing file or folder.
  static bool IsFileExist(const KvStringA& path);

  // Settings files: the string and number members of a flat JSON object go into the map, a
  // number as the text the file writes it with (8080, -1, 1.5e+300); a key the map holds keeps
  // its value (so the first of two equal names wins). False when the text does not parse as one
  // JSON value, else whether the map holds any entry.
  static bool ParseJsonFormFile(const std::string& path, std::map<std::string, std::string>& map);
  static bool ParseJson(const std::string& text, std::map<std::string, std::string>& map);

  // Operations on one control object's drawing. A null control object means the active one;
  // without either they do nothing and give their empty result.

  // Resets the drawing to a new empty one, zooms to its extents and rebuilds its display; the
  // host hears that a drawing was opened. Always false.
  static bool NewFile(KvOcxObject* ocx = nullptr);
  // Opens the file into the control object (null: the active one's) with the library's open
  // routine and its usual read flags; with `placeView` the view then takes both matrices (or
  // zooms to the extents when one is missing) and the display is rebuilt. True when the file
  // was read.
  static bool DoInternal2(const char* path, KvOcxObject* ocx = nullptr, bool placeView = false,
                          QyGeMatrix3d* dToL = nullptr, QyGeMatrix3d* lToW = nullptr);
  // ".dwg" to the DWG module as DWG (version 23), ".dxf" to it as DXF, the container types
  // ("kvbuf", "kvb", "kvs", "wvz") as container files with the number, the flag and the extra
  // pointer; any other extension, or none, is refused. True when the writer reported success.
  static bool WriteFile(const char* path, KvOcxObject* ocx = nullptr, long number = 0,
                        bool flag = false, void* extra = nullptr);
  // A page below 10 in either size takes that size of A4 (210 x 297); 1 when the DWG module
  // exported, else 0. The last argument is not used.
  static int ExprotPdf(const char* path, KvOcxObject* ocx = nullptr, double pageWidth = 0,
                       double pageHeight = 0, const char* text = nullptr, int flag = 0,
                       int reserved = 0);
  static bool IsModifyed(KvOcxObject* ocx = nullptr);
  static void SetIsModifyed(bool modified, KvOcxObject* ocx = nullptr);
  // Switches undo recording of the drawing and starts a fresh undo record. A null control
  // object does nothing (no fall-back). Always true.
  static bool EnableUndo(bool enable, KvOcxObject* ocx);
  // Rebuilds the display of the current layout with the view colour and invalidates its
  // buffers. The first argument is not used.
  static void Regen(bool unused = false, KvOcxObject* ocx = nullptr, bool flag = false);
  // Hands the observer to the document's information face, which owns it from then on (null
  // removes the one installed); the caller's pointer is cleared. False without a control object
  // and for a copy, which shares an implementation it does not own and so cannot hand it over.
  static bool SetKvInformationFaceObserver(KvOcxObject* ocx, IKvInformationFaceObserver*& observer);

  // Commands, always on the server's main drawing once the server exists. The document manager
  // takes the argument list over. False when it failed and for a name no command has.
  static bool SendStringToExecute(const char* command, resbuf* arguments = nullptr);
  // The argument list of the command being run; the document manager owns it.
  static resbuf* GetCommandParam();
  // The list's first item when it is a text, else the empty text.
  static KvStringA GetCommandParamString();

  // Between drawing ("Doc"), logical and view coordinates of the control object's current
  // view (null: the active one's); zero without one.
  static QyGePoint3d DocToView(const QyGePoint3d& point, KvOcxObject* ocx = nullptr);
  static QyGePoint3d ViewToDoc(const QyGePoint3d& point, KvOcxObject* ocx = nullptr);
  // Converted at z = 0.
  static QyGePoint2d ViewToDoc2d(const Kv2dPoint& point, KvOcxObject* ocx = nullptr);
  static QyGePoint3d LogicToDoc(const QyGePoint3d& point, KvOcxObject* ocx = nullptr);
  static QyGePoint3d DocToLogic(const QyGePoint3d& point, KvOcxObject* ocx = nullptr);
  static double DocLongToViewCoord(double length, KvOcxObject* ocx = nullptr);
  static double DocLongToLogic(double length, KvOcxObject* ocx = nullptr);
  static double LogicLongToDoc(double length, KvOcxObject* ocx = nullptr);
  static double ViewLongToDocCoord(double length, KvOcxObject* ocx = nullptr);
  // The server's views pass points through unchanged.
  static KvPoint ScreenToClient(KvOcxObject* ocx, KvPoint point);
  static KvPoint ClientToScreen(KvOcxObject* ocx, KvPoint point);

  // Drawing styles from short definition texts, read as lists: numbers, double-quoted texts,
  // nil and parenthesised groups, separated by blanks or commas. A bare word ends the list.

  // A new linetype record (the caller's, in no table) named `name` whose dashes are the
  // definition's numbers times the scale, in order; null when the definition holds no number.
  static QyDbLinetypeTableRecord* LoadLinetype(const KvStringA& name, const KvStringA& definition,
                                               double scale);
  // A new linetype record (the caller's) named `name`. Without a text style name the CAD API's
  // own linetype definition reader builds it. With one, every number is a dash and every group
  // of "key=value" texts (T= text, I= shape number, X= and Y= offset, S= scale, R= relative and
  // A= absolute rotation in degrees, L= length) a text or shape element drawn in that style of
  // the database. Null for an empty name, a style the database lacks and a definition that
  // gives no element.
  static QyDbLinetypeTableRecord* LoadLinetypeEx(const char* name, const char* definition,
                                                 const char* styleName, QyDbDatabase* database);
  // Stores a named hatch pattern made of groups (angle in degrees, base x, base y, offset x,
  // offset y, dashes...), one group per line; a group of fewer than five numbers is skipped.
  // False for an empty name or definition, a name already stored (which keeps its pattern) and
  // a definition that gives no line.
  static bool AddPatternDefinition(KvStringA name, const KvStringA& definition);
  // Gives the hatch the stored pattern of the name (exact), scaled, in place of the lines it
  // had; "SOLID" in any letter case gives a solid fill. An unknown name gives the hatch "SOLID"
  // and returns false. A scale below 1e-5 counts as 1.
  static bool SetHatchPatternDefinition(QyDbHatch* hatch, KvStringA name, double scale);
  // Adds a dimension style to the current drawing, its variables set from lists of group code
  // and value pairs (reals, integers, texts, object indexes; a null list is skipped). A style
  // of that name that exists already (also an erased one, which is restored) is returned as it
  // is. The null id for an empty name and when the style cannot be added.
  static QyDbObjectId AddDimStyle(const char* name, const char* reals, const char* integers,
                                  const char* texts, const char* indexes);

  // Diagnostics, folders, timing and numbers, forwarded to the layers below.
  static KvStringA GetLastError();
  static void Bug(const char* text);
  static void WriteLog(const std::string& text);
  static void OutTime(const char* name);
  static void OutTime(const char* text, const char* file, int line);
  static void OutAllTime(const char* text, const char* file, int line);
  static void ReInit();
  static void OutThreadID();
  static void SetOutTimeDebug(bool on);
  static void InitWorkDir(const std::string& folder);
  static const std::string& GetWorkDir();
  static KvStringA GetWorkDir2();
  static void SetShxDir(const std::string& folder);
  static const char* GetKvDrawPath();
  static const char* GetOcxAppPath();
  static bool IsNumerical(const char* text);
  static bool IsZero(const double& value, const double& tolerance);
  static bool IsZero(const float& value, const float& tolerance);
  static bool IsEqual(const double& a, const double& b, const double& tolerance);
  static bool IsEqual(const float& a, const float& b, const float& tolerance);
  // 1 inside (even-odd rule), 0 outside and for fewer than three vertices.
  static int PointInPolygon(const std::vector<QyGePoint2d>& polygon, double x, double y);
  static int PointInPolygon(const QyArray<QyGePoint3d>& polygon, QyGePoint3d point);
  static void exitApp();
};
