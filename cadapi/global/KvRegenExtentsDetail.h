#pragma once
// What the regeneration's sources share: each family's rebuilds are compiled from a source of
// their own.
#include "cadapi/runtime/QyDbObjectId.h"

class KvDocArx;
class QyDbDatabase;

namespace KvRegenExtentsDetail {
// The display that shows the layout: for the null id, which becomes the database's current
// layout, the document's own; else the one of the layout's viewport component, null without
// one.
void* LayoutDisplay(KvDocArx* document, QyDbDatabase* database, QyDbObjectId& layoutId);
}  // namespace KvRegenExtentsDetail
