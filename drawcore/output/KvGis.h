#pragma once
// The map data a host binds to one control, drawn by the map module while one is plugged in.
// Without a module every call does nothing and answers 0.
#include <cstdint>

#include "geometry/api/QyGePoint3d.h"
#include "platform/ui/AtlTypes.h"

class CDC;
class COcxDlg;

class KvGis {
 public:
  // The module's map data for the control; null without a module.
  explicit KvGis(COcxDlg* control);
  // Hands the data back to the module plugged in now (null data too); nothing without one.
  virtual ~KvGis();
  KvGis(const KvGis&) = delete;
  KvGis& operator=(const KvGis&) = delete;

  void* GetData() const { return m_data; }
  // The module's drawing of the data into the DC, the arguments passed on unchanged; 0 without
  // a module or without data.
  int Draw(CDC* dc, unsigned long flags, const QyGePoint3d& first, const QyGePoint3d& second,
           const CPoint& firstPixel, const CPoint& secondPixel);

 private:
  void* m_data = nullptr;
  COcxDlg* m_control;
};
