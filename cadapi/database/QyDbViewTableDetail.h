#pragma once
// What the view table's sources share: the desktop family's zoom and pan, in their own source,
// read the record back from its view as the shared operations do.
class KvViewData;
class QyDbAbstractViewTableRecordImp;

namespace QyDbViewTableDetail {
// What a view shows: the document point at the middle of its window, and the window's size in
// document units.
void ReadBack(const KvViewData& view, QyDbAbstractViewTableRecordImp& imp);
}  // namespace QyDbViewTableDetail
