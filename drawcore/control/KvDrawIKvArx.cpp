#include "drawcore/control/KvDrawIKvArx.h"

#include "drawcore/core/KvDrawData.h"

bool KvDrawIKvArx::IsSelectLockLayer() { return KvDrawData::Get().selectLockLayer; }

bool KvDrawIKvArx::IsPanRunning() { return KvDrawData::Get().panRunning; }
