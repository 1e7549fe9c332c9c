#pragma once
// The static face of the server drawing library: start-up and shut-down of the whole server
// drawing system, the drawing server and the active control object, the view colour, paths and
// file types. Every operation is static; the class has no data. Called from the host's one
// thread.
#include <map>
#include <string>

#include "platform/win/KvStringA.h"
#include "server/base/KvFileType.h"

class KvDrawServer;
class KvOcxObject;
class QyDbDatabase;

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

  // Settings files: the string members of a flat JSON object go into the map; a key the map
  // holds keeps its value (so the first of two equal names wins). False when the text does not
  // parse as one JSON value, else whether the map holds any entry.
  static bool ParseJsonFormFile(const std::string& path, std::map<std::string, std::string>& map);
  static bool ParseJson(const std::string& text, std::map<std::string, std::string>& map);
};
