#pragma once
// The view the editor tests drag and prompt in: a document's current display showing a drawing
// window from the origin at one drawing unit per pixel.
#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/KvDocArx.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

// Gives the document a new current display that shows the drawing window (0, 0)-(width,
// height) on width x height pixels, so drawing (x, y) is view pixel (x, height - y); false when
// the view refuses the size.
inline bool ShowDrawingWindow(KvDocArx& doc, void*& display, int width, int height) {
  display = doc.DispalyTable()->CreateRecord(nullptr);
  doc.DispalyTable()->SetCurDisplayData(display);
  KvViewData* view = KvDisplay::ViewData(display);
  if (!view->setViewSize(width, height)) return false;
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(width, height, 0), recomputed);
  return true;
}
#endif
