#pragma once
// The view the editor tests drag and prompt in: a document's current display showing a drawing
// window from the origin at one drawing unit per pixel.
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

// Makes the document's view window of width x height pixels when it has none, then gives the
// document a new current display that shows the drawing window (0, 0)-(width, height) on those
// pixels, so drawing (x, y) is view pixel (x, height - y); false when the window cannot be made
// or the view refuses the size.
inline bool ShowDrawingWindow(KvDocArx& doc, void*& display, int width, int height) {
  if (doc.GetViewWindow() == nullptr && doc.CreateView(RECT{0, 0, width, height}, nullptr, 1) != 1)
    return false;
  display = doc.DispalyTable()->CreateRecord(nullptr);
  doc.DispalyTable()->SetCurDisplayData(display);
  KvViewData* view = KvDisplay::ViewData(display);
  if (!view->setViewSize(width, height)) return false;
  bool recomputed = false;
  view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(width, height, 0), recomputed);
  return true;
}

// Makes the document's view window of width x height pixels without display data: it comes
// while the document shows no layout, so the document keeps no current display. False when the
// window cannot be made.
inline bool CreateViewWithoutDisplay(KvDocArx& doc, int width, int height) {
  QyDbDatabase* database = doc.DataBase();
  doc.SetDatabase(nullptr);
  const bool made = doc.CreateView(RECT{0, 0, width, height}, nullptr, 1) == 1;
  doc.SetDatabase(database);
  return made && doc.DisplayHandle() == nullptr;
}
#endif
