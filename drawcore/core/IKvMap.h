#pragma once
// The map provider of the GIS view and of real-time zoom, plugged in by a map module.
#include <cstdint>

#include "geometry/api/QyGePoint3d.h"

class CDC;
class COcxDlg;
class CPoint;

class IKvMap {
 public:
  virtual ~IKvMap() = default;
  // Makes the map data of a control.
  virtual void* CreateMapData(COcxDlg* control, int second) = 0;
  virtual void ReleaseMapData(COcxDlg* control, void* data) = 0;
  virtual int DrawMap(COcxDlg* control, void* data, CDC* dc, uint32_t value,
                      const QyGePoint3d& minimum, const QyGePoint3d& maximum, const CPoint& first,
                      const CPoint& second) = 0;
  // Snaps a wheel step to the map's levels: the requested length, the length and the level in
  // and out (the level starts at 10), a further value, and the mode (0: the nearest level, 1:
  // one level out, 2: one level in). Non-zero when it answered with a length.
  virtual int SnapToLevel(double requested, double* length, int* level, double* further,
                          int mode) = 0;

  // Plugs the provider in; Uinit takes it out.
  static void Init(IKvMap* map);
  static void Uinit();
};
