/*
 * Asks in a loop until a pick passes the filter or the input ends in another way. The prompt owns
 * its copy of the filter list and releases it when it is replaced or the prompt ends.
 */
#include "drawcore/prompt/KplDbgUiPrEntity.h"

#include "cadapi/editor/CEntSelJig.h"
#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"

namespace {
constexpr int kInputValue = 5100;
constexpr int kInputNothingThere = 5101;
}  // namespace

KplDbgUiPrEntity::~KplDbgUiPrEntity() { Kv::qyutRelRb(m_filter); }

void KplDbgUiPrEntity::setFilter(const resbuf* filter) {
  Kv::qyutRelRb(m_filter);
  m_filter = Kv::DuplicateResBuf(filter);
}

bool KplDbgUiPrEntity::Allowed(const QyDbObjectId& id) const {
  if (m_filter == nullptr) return true;
  CKvLogicTree tree;
  // A filter that cannot be built refuses every entity, so go then ends only by empty input,
  // keyword or cancel.
  if (!tree.Build(m_filter)) return false;
  return tree.Test(id);
}

int KplDbgUiPrEntity::go() {
  m_id.setNull();
  setPicked(CString());
  for (;;) {
    // Repeated on every pass, because the options hold for the next input only.
    initGet(0);
    int32_t name[2] = {0, 0};
    QyGePoint3d point;
    const int result = Kv::qyedEntSel(prompt(), name, point);
    if (result == kInputNothingThere) continue;
    if (result != kInputValue) return finish(result);
    QyDbObjectId id;
    if (Kv::qydbGetObjectId(id, name) != Qycore::eOk || id.isNull() || !Allowed(id)) continue;
    m_id = id;
    m_point = point;
    return kValue;
  }
}
