#include "drawcore/commands/CKvDrawDynamicDrawObjectImp.h"

#include "drawcore/commands/CKvDrawDynamicDrawObject.h"

KV_IMPLEMENT_DYNAMIC(CKvDrawDynamicDrawObjectImp, KvTempDisplayObject)

void CKvDrawDynamicDrawObjectImp::Draw(CDC* dc) {
  if (m_owner != nullptr && dc != nullptr) m_owner->Draw(dc);
}
