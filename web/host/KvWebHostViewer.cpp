#include "web/host/KvWebHostViewer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/core/KvError.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/RqDisplayManager.h"
#include "server/drawcore/KvDraw.h"
#include "web/host/KvWebHostManager.h"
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

// Whether a drawing is open: the last open request succeeded. The back end keeps its drawing
// across connections, and the host serves one viewer at a time, so the process holds it.
bool g_drawingOpen = false;

// The requests that change or save the sketch.
bool NeedsADrawing(int type) {
  return type == kAddLine || type == kDelete || type == kSave || type == kCommand;
}

const char* RequestName(int type) {
  switch (type) {
    case kOpen:
      return "open";
    case kDisplay:
      return "display";
    case kAddLine:
      return "add";
    case kDelete:
      return "delete";
    case kSelect:
      return "select";
    case kSave:
      return "save";
    case kCommand:
      return "command";
    default:
      return "request";
  }
}

// 0 when done, else 3 with the reason.
int Refused(bool done, const std::string& why, std::string& reason) {
  if (done) return 0;
  reason = why;
  return 3;
}

}  // namespace

bool IsViewerType(int type) { return type >= kOpen && type <= kCommand; }

int DispatchViewerText(int type, const std::string& parameter, std::string& reason) {
  if (NeedsADrawing(type) && !g_drawingOpen) {
    reason = std::string(RequestName(type)) + " refused: no drawing is open";
    return 3;
  }
  KvDrawAppDelegate* delegate = KvDrawAppDelegate::getInstance();
  switch (type) {
    case kOpen: {
      g_drawingOpen = delegate->openFile(parameter);
      if (g_drawingOpen) return 0;
      // A reader's reason is in the system code page, the name the browser sent in UTF-8.
      const KvStringA why = Kv::ErrObj().Get();
      reason = "cannot open " + parameter + ": " +
               (why.empty() ? std::string("the back end refused it") : AsUtf8(why.c_str()));
      return 3;
    }
    case kDisplay:
      delegate->sendDisplay();
      return 0;
    case kAddLine: {
      double v[4];
      if (!ParseNumbers(parameter, v, 4)) {
        reason = "add takes four finite numbers x1,y1,x2,y2, not " + parameter;
        return 3;
      }
      const bool added = TrackedChange("KvWebHostAdd", [&] {
        auto* line = new QyDbLine(QyGePoint3d(v[0], v[1], 0), QyGePoint3d(v[2], v[3], 0));
        if (!Rq::AddToSketch(line).isNull()) return true;
        delete line;
        return false;
      });
      return Refused(added, "the line could not be added to the sketch", reason);
    }
    case kDelete:
    case kSelect: {
      uint32_t index = 0;
      if (!ParseIndex(parameter, index)) {
        reason = std::string(RequestName(type)) + " takes an entity's id index, not " + parameter;
        return 3;
      }
      if (type == kSelect)
        return Refused(Rq::SelectObject(KplDbgUtils::IdIndexToObjId(index)),
                       "no entity " + parameter + " to select", reason);
      return Refused(TrackedChange("KvWebHostDelete", [&] { return Rq::DeleteObject(index); }),
                     "no entity " + parameter + " to delete in the sketch", reason);
    }
    case kSave:
      return Refused(
          delegate->saveFile(parameter.c_str()),
          "the sketch could not be saved" + (parameter.empty() ? "" : " as " + parameter), reason);
    case kCommand:
      // Only the commands the host offers: the browser must not run whatever is registered.
      if (parameter != "Kv_Undo") {
        reason = "the host offers no command " + parameter;
        return 3;
      }
      // The undo command works on the active drawing, which the sketch must be.
      KvDraw::SetCurOcxHandle(KvWebSketch::getInstance()->getOcx());
      return Refused(KvDraw::SendStringToExecute("Kv_Undo", nullptr), "Kv_Undo did not run",
                     reason);
    default:
      reason = "the host takes no request of the type " + std::to_string(type);
      return 3;
  }
}

}  // namespace kvwebhost
