// The static face's window-message filters: the lists belong to the input handlers of the
// control's document.
#include "drawcore/commands/IntelliCmdDocData.h"
#include "drawcore/commands/IntelliCmdDocDataContainer.h"
#include "drawcore/commands/IntelliFilterWinMsg.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"

namespace {

IntelliFilterWinMsg* FiltersOf(KvDocArx* document) {
  if (document == nullptr || document->QyApDoc() == nullptr) return nullptr;
  IntelliCmdDocData* data = IntelliCmdDocDataContainer::Get().docData(document->QyApDoc());
  return data != nullptr ? data->FilterWinMsg() : nullptr;
}

IntelliFilterWinMsg* FiltersOfActiveControl() {
  auto* document = dynamic_cast<COcxDoc*>(Kv::ActiveDoc());
  if (document == nullptr || document->GetOcxDlg() == nullptr) return nullptr;
  return FiltersOf(document);
}

}  // namespace

void KvDraw::RegisterFilterWinMsg(COcxDlg* control, CKvDrawFilterWinMsgObject* object) {
  IntelliFilterWinMsg* filters = control != nullptr ? FiltersOf(control->GetDocument()) : nullptr;
  if (filters != nullptr && object != nullptr) filters->RegisterReactor(object);
}

void KvDraw::UnRegisterFilterWinMsg(COcxDlg* control, CKvDrawFilterWinMsgObject* object) {
  IntelliFilterWinMsg* filters = control != nullptr ? FiltersOf(control->GetDocument()) : nullptr;
  if (filters != nullptr) filters->RemoveReactor(object);
}

int KvDraw::qyedRegisterFilterWinMsg(int (*function)(MSG* msg)) {
  IntelliFilterWinMsg* filters = FiltersOfActiveControl();
  if (filters == nullptr) return 0;
  filters->AddFunction(function);
  return 1;
}

int KvDraw::qyedRemoveFilterWinMsg(int (*function)(MSG* msg)) {
  IntelliFilterWinMsg* filters = FiltersOfActiveControl();
  if (filters == nullptr) return 0;
  filters->RemoveFunction(function);
  return 1;
}
