#pragma once
// The plug-in's searches by selection: crossing windows and the ids of the sets they make.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

namespace sampleapp {

// The members of the selection set in its order, those whose names turn into ids; the set is
// freed.
std::vector<QyDbObjectId> TakeSelection(int32_t set[2]);

// The entities of the entity type crossing or inside the window between two world points, in
// selection order; false when none.
bool SelectCrossing(const QyGePoint3d& first, const QyGePoint3d& second, const TCHAR* type,
                    QyArray<QyDbObjectId>& ids);
// The same with a selection filter list, which is only read.
bool SelectCrossing(const QyGePoint3d& first, const QyGePoint3d& second, const resbuf* filter,
                    QyArray<QyDbObjectId>& ids);

}  // namespace sampleapp
