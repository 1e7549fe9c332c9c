/*
 * Holds the table that binds command names to their callbacks, and the short commands that act on
 * the dimension layer or the tool bar. Seven of the dimension commands are wrapped so that the
 * layer is switched on before their own code runs; the other rows point at their function
 * directly. Registration walks the table in order, and the shared group name lets the unload
 * remove all of its rows at once.
 */
#include "plugins/annotate/AnnotateCommands.h"

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadshell/public/KvCADDockingToolbarManager.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/annotate/AnnotationScale.h"
#include "plugins/annotate/KvAreaCommands.h"
#include "plugins/annotate/KvPickCommands.h"
#include "plugins/annotate/KvThreePointCommands.h"

namespace annotate {
namespace {

// A dimension command behind the prologue that shows the dimension layer.
template <void (*Body)()>
void WithDimensionLayer() {
  // The body is a template argument, so each wrapped command becomes a function of its own without
  // parameters, which a table row can hold as a plain pointer.
  ShowDimensionLayer();
  Body();
}

}  // namespace

void ShowDimensionLayer() {
  // Opened for write, as setIsOff changes the record; the pointer object closes it at the end of
  // the scope.
  QyDbObjectPointer<QyDbLayerTableRecord> layer(KvDraw::getKvDimLayerId(nullptr), QyDb::kForWrite);
  if (layer.openStatus() == Qycore::eOk) layer->setIsOff(false);
}

void HideAnnoCommand() {
  QyDbObjectPointer<QyDbLayerTableRecord> layer(KvDraw::getKvDimLayerId(nullptr), QyDb::kForWrite);
  if (layer.openStatus() != Qycore::eOk) return;
  const TCHAR* name = nullptr;
  (void)layer->getName(name);
  // The name goes to a %s below, which must not be given a null pointer.
  if (name == nullptr) name = _T("");
  if (layer->isOff()) {
    Kv::qyutPrintf(_T("\n 显示批注: %s"), name);
    layer->setIsOff(false);
  } else {
    Kv::qyutPrintf(_T("\n 隐藏批注: %s"), name);
    layer->setIsOff(true);
  }
}

void ShowAnnotationCommand() {
  (void)KvCADDockingToolbarManager::getInstance()->SwitchShow(_T("测量"));
}

void FixLengthCommand() {}

const std::vector<AnnotateCommand>& AnnotateCommands() {
  // Built on the first call and kept, so the returned reference stays valid for the callers that
  // walk it.
  static const std::vector<AnnotateCommand> table = {
      {kEditGroup, _T("Kv_Linear"), 0, &WithDimensionLayer<&LinearCommand>},
      {kEditGroup, _T("Kv_Arec"), 0, &WithDimensionLayer<&ArecCommand>},
      {kEditGroup, _T("Kv_Matrixarec"), 0, &WithDimensionLayer<&MatrixArecCommand>},
      {kEditGroup, _T("Kv_Setscale"), 0, &SetScaleCommand},
      {kEditGroup, _T("Kv_Aligned"), 0, &WithDimensionLayer<&AlignedCommand>},
      {kEditGroup, _T("Kv_ArcLength"), 0, &WithDimensionLayer<&ArcLengthCommand>},
      {kEditGroup, _T("Kv_PtToLine"), 0, &WithDimensionLayer<&PtToLineCommand>},
      {kEditGroup, _T("Kv_Conti"), 0, &WithDimensionLayer<&ContinuousCommand>},
      {kEditGroup, _T("Kv_ViewLength"), 0, &ViewLengthCommand},
      {kEditGroup, _T("Kv_FixLength"), 0, &FixLengthCommand},
      {kEditGroup, _T("Kv_ArecUArc"), 0, &ViewLengthCommand},
      {kEditGroup, _T("Kv_CompCircle"), 0, &CompCircleCommand},
      {kEditGroup, _T("Kv_SetupAnno"), 0, &CompCircleCommand},
      {kEditGroup, _T("Kv_HideAnno"), 0, &HideAnnoCommand},
      {kEditGroup, _T("Kv_ShowAnnotation"), 0, &ShowAnnotationCommand},
  };
  return table;
}

}  // namespace annotate
