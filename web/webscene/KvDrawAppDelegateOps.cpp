// The app delegate's operations the host calls per viewer request: opening a drawing, saving the
// sketch and sending the display.
#include <list>
#include <string>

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

  if (path == "empty") {
    m_currentFileType = k3dFile;
    KvWebBackground::getInstance()->openBackgroundFile(KvStringA());
    KvWebSketch::getInstance()->openFile(std::string());
    rq::Log(" KvContentRemoteChannel::OpenFile k3dFile");
    return true;
  }

  const KvStringA name = Rq::GetFileName(path);
  KvStringA ext = Rq::GetFileExtName(path);
  KvStringA base;
  KvStringA tail;
  SplitLayoutTail(name, base, tail);

  KvStringA wanted;
  wanted.Format("%s.%s", base.c_str(), ext.c_str());
  // The browser names the file: only names the settings resolve inside the served folders are
  // opened, and a layout tail must stay a plain file-name part.
  KvStringA full = KvWebData::getInstance()->getFileFullPath(wanted.c_str()).c_str();
  const bool refused = full.empty() || (!tail.empty() && !Rq::IsSafeLayoutName(tail.c_str()));
  if (!refused && !tail.empty()) {
    KvStringA folder;
    KvStringA file;
    KvStringA extension;
    KvDraw::SplitPath(full, folder, file, extension);
    full.Format("%s/%s#%s#.%s", folder.c_str(), file.c_str(), tail.c_str(), extension.c_str());
  }

  SendProgress(RqWebSocketSend::kProgressStart, "Opening file...");
  bool opened = false;
  if (refused) {
    rq::Log(" KvDrawAppDelegate::openFile refused:%s", path.c_str());
  } else {
    m_currentFile = full;
    const KvStringA sketchFile = getSketchFile();
    const KvStringA backgroundFile = getBackgrondFile();
    ext.MakeLower();
    if (ext == "dwg") {
      m_currentFileType = k2dFile;
      m_2dMode = true;
      opened = KvWebBackground::getInstance()->openBackgroundFile(backgroundFile);
      if (SketchUnreadable(sketchFile)) m_unreadableSketch = sketchFile;
      if (!Rq::isFileExist(backgroundFile.c_str()))
        rq::Log(" KvDrawAppDelegate::openFile file not exist:%s", backgroundFile.c_str());
    } else if (ext == "wvz") {
      m_currentFileType = k3dFile;
      opened = KvWebSketch::getInstance()->openFile(m_currentFile.c_str());
      if (!opened && Rq::isFileExist(m_currentFile.c_str())) m_unreadableSketch = m_currentFile;
    } else if (!KvWebFileReaderManager::getInstance()->IsSupport(ext)) {
      rq::Log(" KvDrawAppDelegate::openFile kInvalid");
    } else {
      m_currentFileType = k3dFile;
      opened = KvWebFileReaderManager::getInstance()->ReadFile(m_currentFile) == Qycore::eOk;
      if (!opened) rq::Log("KvDrawAppDelegate::openFile open failed:%s", m_currentFile.c_str());
      if (SketchUnreadable(sketchFile)) m_unreadableSketch = sketchFile;
      if (!Rq::isFileExist(m_currentFile.c_str()))
        rq::Log(" KvDrawAppDelegate::openFile file not exist:%s", m_currentFile.c_str());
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
