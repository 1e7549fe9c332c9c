#pragma once
// The object through which the web-socket host drives the viewer: what was opened last (its
// path and kind, whether it is a two-dimensional drawing), the options the host sets and the
// names of the files that belong to a drawing. For a drawing file P the background drawing is
// kept in "P.kvb" and the user's sketch in "P.kvs".
#include <functional>
#include <list>
#include <map>
#include <string>

#include "platform/win/KvStringA.h"

class KvDrawServer;
class KvOcxObject;

class KvDrawAppDelegate {
 public:
  using Factory = std::function<KvDrawAppDelegate*()>;

  enum CurrentFileType : int32_t {
    kInvalid = 0,  // no readable drawing
    k3dFile = 1,   // the empty drawing, a "wvz" file or a file a reader module read
    k2dFile = 2,   // a DWG drawing
  };

  // Takes the drawing server, so the server must exist first.
  KvDrawAppDelegate();
  KvDrawAppDelegate(const KvDrawAppDelegate&) = default;
  KvDrawAppDelegate& operator=(const KvDrawAppDelegate&) = default;
  virtual ~KvDrawAppDelegate() = default;

  static void init(bool create, Factory factory);
  static KvDrawAppDelegate* getInstance();
  static void destroyInstance();

  // Options by key, compared without regard to case: "undo" = "y" (any case) switches undo
  // recording of the sketch on (another value never switches it off again), "editbackground"
  // = "y" opens the background for editing (any other value: not), "layout" names the current
  // layout; other keys are ignored.
  void initSet(const std::map<std::string, std::string>& options);

  KvStringA getSketchFile() const { return getSketchFileHelp(m_currentFile); }
  KvStringA getBackgrondFile() const { return getBackgrondFileHelp(m_currentFile); }

  bool is2dMode() const { return m_2dMode; }
  void set2dMode(bool on) { m_2dMode = on; }
  bool isEdit() const { return m_editBackground; }
  bool isUndoEnabled() const { return m_undoEnabled; }
  CurrentFileType getCurrentFileType() const { return m_currentFileType; }
  const KvStringA& getCurrentFile() const { return m_currentFile; }
  int getDebugMode() const { return m_debugMode; }
  void setDebugMode(int mode) { m_debugMode = mode; }
  // Valid until the layout changes.
  const char* getCurrentLayout() const { return m_currentLayout.c_str(); }
  KvDrawServer* getServer() const { return m_server; }

  // Opens a drawing the browser names: "empty" gives an empty sketch; otherwise the name is
  // resolved through the settings' search paths (a "#layout#" tail before the extension names
  // the file of that layout beside the drawing found), and a "dwg" drawing opens its
  // background and sketch files, a "wvz" file opens as the sketch, any other kind through the
  // reader module that supports it. "Opening file..." and "End of file opening" frame the
  // open. False, with the reason in the error object (Kv::ErrObj), when the name is refused
  // (it leads out of the served folders, or a file the open would read is a link to a place
  // outside them, whose real location is what counts), when no module handles its kind, when
  // the drawing does not exist or cannot be read, or when a sketch file that exists cannot be
  // read; such a sketch file is then never saved over.
  bool openFile(const KvStringA& path);
  // Saves the sketch when it was changed: into a "wvz" target itself, else into the target's
  // sketch file; the target is the path (resolved as openFile resolves names) or, when null or
  // empty, the current file. True when there is nothing to save; the save's own result else,
  // and false for no target, a refused name or a sketch file that could not be read.
  bool saveFile(const char* path);
  // "Showing file...", the display range, the background, the sketch, "End of file Showing".
  void sendDisplay();
  // The range of the stored WebGL content when one is loaded, else the background drawing's;
  // nothing is sent without a range.
  void sendDisplayRange();

 protected:
  void setCurrentFile(const KvStringA& path) { m_currentFile = path; }
  void setCurrentFileType(CurrentFileType type) { m_currentFileType = type; }

 private:
  static KvStringA getSketchFileHelp(const KvStringA& path);
  static KvStringA getBackgrondFileHelp(const KvStringA& path);

  KvDrawServer* m_server;
  bool m_2dMode = false;
  CurrentFileType m_currentFileType = kInvalid;
  KvStringA m_currentFile;
  int m_debugMode = 0;
  bool m_undoEnabled = false;
  bool m_editBackground = false;
  KvStringA m_currentLayout;
  // A sketch file that exists but could not be read when its drawing was opened.
  KvStringA m_unreadableSketch;
};

namespace Rq {
// Appends the names of the paper-space layouts of the control object's drawing, in the layout
// dictionary's order; nothing when the dictionary cannot be read.
void GetLayoutNames(KvOcxObject* ocx, std::list<KvStringA>& names);
}  // namespace Rq
