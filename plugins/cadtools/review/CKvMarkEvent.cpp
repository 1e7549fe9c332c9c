#include "plugins/cadtools/review/CKvMarkEvent.h"

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"

namespace CKvReviewcomments {

void CKvMarkEvent::OpenFileComplete(QyApDocument*) {
  resbuf* filter = Kv::qyutBuildList(8, _T("KvDimLayer"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int i = 0; i < ids.length(); ++i) AddMarkId(ids[i]);
}

void RegistMarkEvent() {
  // One reactor for the process, never freed: the controls keep the pointer. A drawing system
  // started again gets it anew, and a repeated registration leaves it there once.
  static auto* reactor = new CKvMarkEvent();
  KvDraw::UnRegistSystemEventReactor(reactor);
  KvDraw::RegistSystemEventReactor(reactor);
}

}  // namespace CKvReviewcomments
