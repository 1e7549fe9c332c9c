// The app delegate's operations the host calls per viewer request: opening a drawing, saving the
// sketch and sending the display.
#include <list>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "server/drawcore/IKvDrawDisplay.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawServer.h"
#include "web/geom/RqLog.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebBackground.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/KvWebFileReader.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/KvWebSketch.h"
#include "web/webscene/RqWebSocketSend.h"

namespace {

void SendProgress(RqWebSocketSend::Type type, const char* text) {
  RqWebSocketSend::Send(type, text, false);
}

// The drawing name with a "#layout#" tail split off: plan#Layout1#.dwg gives the base plan and
// the tail Layout1; plan#.dwg keeps the base plan# and has no tail.
void SplitLayoutTail(const KvStringA& name, KvStringA& base, KvStringA& tail) {
  base = name;
  tail.clear();
  std::string text = name.c_str();
  if (text.empty() || text.back() != '#') return;
  while (!text.empty() && text.back() == '#') text.pop_back();
  const auto at = text.rfind('#');
  if (at == std::string::npos) return;
  base = text.substr(0, at).c_str();
  tail = text.substr(at + 1).c_str();
}

// The files an open reads for a drawing P of the kind: the background, its WebGL file and the
// sketch for a DWG drawing, the file itself for a sketch file, the file and its sketch for the
// kinds of the reader modules.
std::vector<std::string> FilesRead(const KvStringA& full, const KvStringA& kind) {
  const std::string path = full.c_str();
  if (kind == "dwg") return {path + ".kvb", path + ".kvb.wg", path + ".kvs"};
  if (kind == "wvz") return {path};
  return {path, path + ".kvs"};
}

// The file of a drawing the browser names, inside the served folders, or empty with the reason
// in the error object: the name leads out of the folders, no reader opens its kind (the lower-
// case extension), or a file the open reads is a link to a place outside them.
KvStringA ResolveDrawing(const KvStringA& path, const KvStringA& kind) {
  const KvStringA ext = Rq::GetFileExtName(path);
  const KvStringA name = Rq::GetFileName(path);
  KvStringA base;
  KvStringA tail;
  SplitLayoutTail(name, base, tail);
  KvStringA wanted;
  wanted.Format("%s.%s", base.c_str(), ext.c_str());
  // The browser names the file: only names the settings resolve inside the served folders are
  // opened, and a layout tail must stay a plain file-name part.
  const KvWebData* data = KvWebData::getInstance();
  KvStringA full = data->getFileFullPath(wanted.c_str()).c_str();
  if (full.empty() || (!tail.empty() && !Rq::IsSafeLayoutName(tail.c_str()))) {
    Kv::ErrObj().Set2("the name leads outside the served folder");
    return KvStringA();
  }
  if (kind != "dwg" && kind != "wvz" && !KvWebFileReaderManager::getInstance()->IsSupport(kind)) {
    rq::Log(" KvDrawAppDelegate::openFile kInvalid");
    Kv::ErrObj().Set2("no reader opens files of its kind");
    return KvStringA();
  }
  if (!tail.empty()) {
    KvStringA folder;
    KvStringA file;
    KvStringA extension;
    KvDraw::SplitPath(full, folder, file, extension);
    full.Format("%s/%s#%s#.%s", folder.c_str(), file.c_str(), tail.c_str(), extension.c_str());
  }
  for (const std::string& file : FilesRead(full, kind)) {
    if (!data->isServedPath(file)) {
      Kv::ErrObj().Set2("a file of the drawing is a link that leads outside the served folder");
      return KvStringA();
    }
  }
  return full;
}

// Why a drawing file was not read: the reason the reader gave, if any.
KvStringA ReasonOfFailedRead(const KvStringA& file) {
  if (!Rq::isFileExist(file.c_str())) return "there is no such drawing in the served folder";
  const KvStringA given = Kv::ErrObj().Get();
  return given.empty() ? KvStringA("the drawing cannot be read") : given;
}

// Opens the sketch file and tells whether it exists but could not be read.
bool SketchUnreadable(const KvStringA& sketchFile) {
  const bool read = KvWebSketch::getInstance()->openFile(sketchFile.c_str());
  return !read && Rq::isFileExist(sketchFile.c_str());
}

}  // namespace

bool KvDrawAppDelegate::openFile(const KvStringA& path) {
  m_currentFileType = kInvalid;
  m_currentFile.clear();
  m_2dMode = false;
  m_unreadableSketch.clear();
  Kv::ErrObj().Clear();

  if (path == "empty") {
    m_currentFileType = k3dFile;
    KvWebBackground::getInstance()->openBackgroundFile(KvStringA());
    KvWebSketch::getInstance()->openFile(std::string());
    rq::Log(" KvContentRemoteChannel::OpenFile k3dFile");
    return true;
  }

  KvStringA ext = Rq::GetFileExtName(path);
  ext.MakeLower();
  const KvStringA full = ResolveDrawing(path, ext);

  SendProgress(RqWebSocketSend::kProgressStart, "Opening file...");
  bool opened = false;
  if (full.empty()) {
    rq::Log(" KvDrawAppDelegate::openFile refused:%s", path.c_str());
  } else {
    m_currentFile = full;
    KvStringA reason;
    const KvStringA sketchFile = getSketchFile();
    const KvStringA backgroundFile = getBackgrondFile();
    if (ext == "dwg") {
      m_currentFileType = k2dFile;
      m_2dMode = true;
      opened = KvWebBackground::getInstance()->openBackgroundFile(backgroundFile);
      if (!opened) reason = ReasonOfFailedRead(backgroundFile);
      if (SketchUnreadable(sketchFile)) m_unreadableSketch = sketchFile;
      if (!Rq::isFileExist(backgroundFile.c_str()))
        rq::Log(" KvDrawAppDelegate::openFile file not exist:%s", backgroundFile.c_str());
    } else if (ext == "wvz") {
      m_currentFileType = k3dFile;
      opened = KvWebSketch::getInstance()->openFile(m_currentFile.c_str());
      if (!opened) reason = ReasonOfFailedRead(m_currentFile);
      if (!opened && Rq::isFileExist(m_currentFile.c_str())) m_unreadableSketch = m_currentFile;
    } else {
      m_currentFileType = k3dFile;
      opened = KvWebFileReaderManager::getInstance()->ReadFile(m_currentFile) == Qycore::eOk;
      if (!opened) reason = ReasonOfFailedRead(m_currentFile);
      if (!opened) rq::Log("KvDrawAppDelegate::openFile open failed:%s", m_currentFile.c_str());
      if (SketchUnreadable(sketchFile)) m_unreadableSketch = sketchFile;
      if (!Rq::isFileExist(m_currentFile.c_str()))
        rq::Log(" KvDrawAppDelegate::openFile file not exist:%s", m_currentFile.c_str());
    }
    // Reading the sketch may have set a reason of its own.
    if (!opened) {
      Kv::ErrObj().Set2(reason.c_str());
    } else if (!m_unreadableSketch.empty()) {
      Kv::ErrObj().Set2("its sketch file cannot be read, and it is kept as it is");
    }
  }
  SendProgress(RqWebSocketSend::kProgressEnd, "End of file opening");
  return opened && m_unreadableSketch.empty();
}

bool KvDrawAppDelegate::saveFile(const char* path) {
  KvWebSketch* sketch = KvWebSketch::getInstance();
  if (!KvDraw::IsModifyed(sketch->getOcx())) return true;
  KvStringA target;
  if (path != nullptr && *path != 0) {
    // A name from the browser is kept inside the served folders, as an opened one is.
    target = KvWebData::getInstance()->getFileFullPath(path).c_str();
  } else {
    target = m_currentFile;
  }
  if (target.empty()) return false;
  const KvStringA name = KvDraw::GetFileType(target) == 13 ? target : getSketchFileHelp(target);
  // A sketch that could not be read holds none of the user's earlier work: saving it would
  // overwrite that work with an empty drawing.
  if (!m_unreadableSketch.empty() && name == m_unreadableSketch) {
    rq::Log(" KvDrawAppDelegate::saveFile unread sketch kept:%s", name.c_str());
    return false;
  }
  return m_server != nullptr && m_server->saveFile(name, false);
}

void KvDrawAppDelegate::sendDisplay() {
  SendProgress(RqWebSocketSend::kProgressStart, "Showing file...");
  sendDisplayRange();
  KvWebBackground::getInstance()->sendToRender();
  KvWebSketch::getInstance()->sendToRender();
  SendProgress(RqWebSocketSend::kProgressEnd, "End of file Showing");
}

void KvDrawAppDelegate::sendDisplayRange() {
  KvOcxObject* background = m_server != nullptr ? m_server->getBackgroundOcx() : nullptr;
  QyGePoint3d first(0, 0, 0);
  QyGePoint3d second(0, 0, 0);
  double twist = 0.0;
  std::list<KvStringA> layouts;
  QyGeMatrix3d matrix = IKvDrawDisplay::getDToLMatrix(background);
  if (const KvWebGlFileContentImp* content = KvWebGlFileDataManager::getInstance()->content) {
    first = content->rangeMin;
    second = content->rangeMax;
    matrix = content->dToLMatrix;
    twist = content->viewTwist;
    layouts = content->layoutNames;
  } else {
    if (!IKvDrawDisplay::getDisplayRange(background, first, second, twist)) return;
    Rq::GetLayoutNames(background, layouts);
  }
  RqWebSocketSend::Send(RqWebSocketSend::kDisplayRange,
                        RqWebSocketSend::MakeDisplayRange(first, second, matrix, layouts, twist),
                        false);
}
