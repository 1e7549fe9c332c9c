/*
 * Stores the command message mode; values except 0 and 1 become 0.
 */
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"

void KvDraw::SetCommandMessgaeModify(int modify) {
  KvDrawData::Get().commandMessageModify = modify == 0 || modify == 1 ? modify : 0;
}
