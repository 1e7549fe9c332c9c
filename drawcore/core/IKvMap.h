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
  // Fits a zoom step to the map's levels (the level starts at 10).
  virtual bool FitZoomStep(double scale, double* fitted, int* level, double* resolution,
                           int value) = 0;

  // Plugs the provider in; Uinit takes it out.
  static void Init(IKvMap* map);
  static void Uinit();
};
