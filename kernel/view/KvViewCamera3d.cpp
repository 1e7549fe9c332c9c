/*
 * Refuses zoom, pan and scale without touching the view data or the flag passed in; only Init
 * changes state, storing the view size.
 */
#include "kernel/view/KvViewCamera3d.h"

bool KvViewCamera3d::ZoomW(QyGePoint3d, QyGePoint3d, KvViewData*, bool&) { return false; }

bool KvViewCamera3d::Pan(double, double, KvViewData*) { return false; }

bool KvViewCamera3d::Scale(float, float, float, KvViewData*) { return false; }

void KvViewCamera3d::GetViewDocBound(QyGePoint3d&, QyGePoint3d&, const KvViewData*) const {}

void KvViewCamera3d::Init(double width, double height) {
  m_sx = width;
  m_sy = height;
}
