#pragma once
// The frame searches of the batch print dialog: the user picks one frame in the drawing and
// every frame of the same kind is listed, as closed polylines on one layer, as references of
// one block on one layer, or as rectangles of loose lines on one layer. Messages go to the
// owner as modal boxes; after a failed pick or check the list keeps its frames.
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadshell/batch/BatchPrintFrame.h"
#include "geometry/api/QyArray.h"
#include "platform/win/CString.h"

class CWnd;
class QyDbPolyline;

class CNewBatchPrintFrameSearch {
 public:
  // Each asks the user to pick the example, then runs the search of its kind; true when the
  // list was rebuilt.
  bool SearchPolylineFrames();
  bool SearchBlockFrames();
  bool SearchLineFrames();
  // The same searches from an example already picked.
  bool SearchPolylineFramesFrom(const QyDbObjectId& picked);
  bool SearchBlockFramesFrom(const QyDbObjectId& picked);
  bool SearchLineFramesFrom(const QyDbObjectId& picked);
  // Drops every frame that lies strictly inside another; numbers stay. Always true.
  bool RemoveNestedFrames();
  // Whether the polyline can be a frame's border, closed or with its ends within the
  // tolerance; the reason in `message` when not.
  static bool IsClosedFramePolyline(const QyDbPolyline& polyline, double tolerance,
                                    CString& message);
  // The length of one screen pixel of the current control in drawing units.
  static double PixelTolerance();

  BatchPrintFrameList frames;
  CString layerName;
  CString blockName;
  CWnd* owner = nullptr;

 private:
  void Say(const TCHAR* text) const;
  void EndWithFrames();
};
