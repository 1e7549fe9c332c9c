#include "drawcore/commands/KvDrawPlotCommand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvCoordinateSystem.h"
#include "cadapi/global/KvGlobalCommand.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/KvDrawServices.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/CWnd.h"

namespace {

// The result types of a point in an argument list: a 2d or 3d point, and a world point.
constexpr short kPoint = 5002;
constexpr short kWorldPoint = 1010;
constexpr int kNormal = 5100;
// The input flags of the two corners: no empty input is taken as a corner.
constexpr int kCornerFlags = 0x600;
// The dialog's mode for a print of the control's drawing.
constexpr int kDialogMode = 1;
constexpr double kDefaultSize = 10.0;
constexpr double kLeastSize = 0.00001;

struct Window {
  bool given = false;
  QyGePoint2d centre;
  double width = kDefaultSize;
  double height = kDefaultSize;
};

// The window of the leading points of the argument list: their extents with exactly two.
Window WindowOfArguments() {
  std::vector<QyGePoint2d> points;
  for (const resbuf* node = Kv::qyedGetArgs();
       node != nullptr && (node->restype == kPoint || node->restype == kWorldPoint);
       node = node->rbnext)
    points.emplace_back(node->resval.rpoint[0], node->resval.rpoint[1]);
  Window window;
  if (points.size() != 2) return window;
  window.given = true;
  window.width = std::max(points[0].x, points[1].x) - std::min(points[0].x, points[1].x);
  window.height = std::max(points[0].y, points[1].y) - std::min(points[0].y, points[1].y);
  window.centre = QyGePoint2d((points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2);
  return window;
}

// Asks the two corners of the print window; false when either prompt ends otherwise than with
// a point, or the window has no width or height (said on the command line).
bool PickWindow(KvDocArx* document, double ratio, Window& window) {
  double first[3] = {}, second[3] = {};
  Kv::qyedInitGet(kCornerFlags, nullptr, 0);
  if (Kv::qyedGetPoint(nullptr, L"\n 点取打印范围第一点:", first) != kNormal) return false;
  Kv::qyedInitGet(kCornerFlags, nullptr, 0);
  if (Kv::qyedGetCorner(first, L"\n 点取打印范围第二点:", second, ratio) != kNormal) return false;
  QyDbDatabase* database = document->DataBase();
  const QyGePoint3d a = Kv::ucsToWcs(QyGePoint3d(first[0], first[1], first[2]), database);
  const QyGePoint3d b = Kv::ucsToWcs(QyGePoint3d(second[0], second[1], second[2]), database);
  window.width = std::fabs(a.x - b.x);
  window.height = std::fabs(a.y - b.y);
  if (window.width <= kLeastSize || window.height <= kLeastSize) {
    document->GetCmdFace()->AcutPrintfNoFormat(L"打印范围太小");
    return false;
  }
  window.given = true;
  window.centre = QyGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2);
  return true;
}

}  // namespace

namespace KvDrawCommands {

void Plot() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  CWnd* parent = CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow());
  Window window = WindowOfArguments();
  KvOutputService& output = KvDrawServices::Output();
  for (;;) {
    bool repick = false;
    double ratio = 0.0;
    output.ShowMainPrintDialog(parent, window.given, window.centre, window.width, window.height,
                               repick, kDialogMode, ratio);
    if (!repick || !PickWindow(document, ratio, window)) return;
  }
}

}  // namespace KvDrawCommands
