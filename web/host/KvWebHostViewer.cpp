#include "web/host/KvWebHostViewer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "server/drawcore/KvDraw.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebSketch.h"

namespace kvwebhost {

namespace {

// Numbers separated by single commas and nothing else; all finite.
bool ParseNumbers(const std::string& text, double* values, int count) {
  const char* at = text.c_str();
  for (int i = 0; i < count; ++i) {
    if (i > 0 && *at++ != ',') return false;
    if (*at == '\0' || *at == ' ' || *at == ',') return false;
    char* end = nullptr;
    errno = 0;
    values[i] = std::strtod(at, &end);
    if (end == at || errno != 0 || !std::isfinite(values[i])) return false;
    at = end;
  }
  return *at == '\0';
}

// A decimal id index: digits only, not 0, within 32 bits.
bool ParseIndex(const std::string& text, uint32_t& index) {
  if (text.empty() || text.size() > 10) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (value == 0 || value > 0xFFFFFFFFull) return false;
  index = static_cast<uint32_t>(value);
  return true;
}

// One change of the sketch as a tracked command sees it: a step of the undo record of its own,
// and what it changed sent when it ends.
template <class Change>
bool TrackedChange(const char* name, Change change) {
  QyDbDatabase* sketch = KvWebSketch::getInstance()->getDatabase();
  if (sketch == nullptr) return false;
  if (KvUndo* undo = sketch->imp()->UndoController()) undo->InCmdFlag(KvStringA(name), 0);
  RqDisplayManager* manager = RqDisplayManager::getInstance();
  manager->commandWillStart();
  const bool done = change();
  manager->commandEnded();
  return done;
}

}  // namespace

bool IsViewerType(int type) { return type >= kOpen && type <= kCommand; }

int DispatchViewerText(int type, const std::string& parameter) {
  KvDrawAppDelegate* delegate = KvDrawAppDelegate::getInstance();
  switch (type) {
    case kOpen:
      return delegate->openFile(parameter) ? 0 : 3;
    case kDisplay:
      delegate->sendDisplay();
      return 0;
    case kAddLine: {
      double v[4];
      if (!ParseNumbers(parameter, v, 4)) return 3;
      return TrackedChange("KvWebHostAdd",
                           [&] {
                             auto* line = new QyDbLine(QyGePoint3d(v[0], v[1], 0),
                                                       QyGePoint3d(v[2], v[3], 0));
                             if (!Rq::AddToSketch(line).isNull()) return true;
                             delete line;
                             return false;
                           })
                 ? 0
                 : 3;
    }
    case kDelete: {
      uint32_t index = 0;
      if (!ParseIndex(parameter, index)) return 3;
      return TrackedChange("KvWebHostDelete", [&] { return Rq::DeleteObject(index); }) ? 0 : 3;
    }
    case kSelect: {
      uint32_t index = 0;
      if (!ParseIndex(parameter, index)) return 3;
      return Rq::SelectObject(KplDbgUtils::IdIndexToObjId(index)) ? 0 : 3;
    }
    case kSave:
      return delegate->saveFile(parameter.c_str()) ? 0 : 3;
    case kCommand:
      // Only the commands the host offers: the browser must not run whatever is registered.
      if (parameter != "Kv_Undo") return 3;
      // The undo command works on the active drawing, which the sketch must be.
      KvDraw::SetCurOcxHandle(KvWebSketch::getInstance()->getOcx());
      return KvDraw::SendStringToExecute("Kv_Undo", nullptr) ? 0 : 3;
    default:
      return 3;
  }
}

}  // namespace kvwebhost
