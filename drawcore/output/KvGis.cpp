/*
 * Forwards to the map module held in KvDrawData, looked up anew on each call because it can be
 * absent at one time and present at another. The data got at construction goes back with the same
 * control to DrawMap and ReleaseMapData.
 */
#include "drawcore/output/KvGis.h"

#include "drawcore/core/IKvMap.h"
#include "drawcore/core/KvDrawData.h"

KvGis::KvGis(COcxDlg* control) : m_control(control) {
  IKvMap* map = KvDrawData::Get().map;
  if (map != nullptr) m_data = map->CreateMapData(control, 0);
}

KvGis::~KvGis() {
  IKvMap* map = KvDrawData::Get().map;
  if (map != nullptr) map->ReleaseMapData(m_control, m_data);
}

int KvGis::Draw(CDC* dc, unsigned long flags, const QyGePoint3d& first, const QyGePoint3d& second,
                const CPoint& firstPixel, const CPoint& secondPixel) {
  IKvMap* map = KvDrawData::Get().map;
  if (map == nullptr || m_data == nullptr) return 0;
  return map->DrawMap(m_control, m_data, dc, static_cast<uint32_t>(flags), first, second,
                      firstPixel, secondPixel);
}
