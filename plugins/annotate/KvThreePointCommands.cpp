/*
 * Asks for three points, builds a dimension entity from them and adds it to the current space. One
 * template serves both commands, which differ only in the entity class and in the class that draws
 * its preview. An answer other than a point ends the command before the entity exists, so nothing
 * is added until all three picks are made.
 */
#include "plugins/annotate/KvThreePointCommands.h"

#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/annotate/KvCADAlignedDimension.h"
#include "plugins/annotate/KvCADAlignedDimensionWorldDraw.h"
#include "plugins/annotate/KvCADLinearDimension.h"
#include "plugins/annotate/KvCADLinearDimensionWorldDraw.h"

namespace annotate {
namespace {

template <class Dimension, class Preview>
void ThreePointDimension() {
  KplDbgUiPrPoint first(_T("选择第一个点"));
  if (first.go() != KplDbgUiPrBase::kValue) return;
  KplDbgUiPrPoint second(_T("选择第二个点"), nullptr, first.value());
  if (second.go() != KplDbgUiPrBase::kValue) return;
  // Picks come back in user coordinates while the preview and the entity take world ones. The
  // second prompt above gets the first pick unconverted for the same reason.
  const QyGePoint3d p1 = KplDbgUtils::ucsToWcs(first.value(), nullptr);
  const QyGePoint3d p2 = KplDbgUtils::ucsToWcs(second.value(), nullptr);
  Preview preview(p1, p2);
  KplDbgUiPrPoint third(_T("选择第三个点"));
  // The prompt holds the address of a local, so the preview must stay in scope until go() has
  // returned.
  third.setUserDraw(&preview);
  if (third.go() != KplDbgUiPrBase::kValue) return;
  auto* dimension = new Dimension();
  dimension->setPoint1(p1);
  dimension->setPoint2(p2);
  dimension->setPoint3(KplDbgUtils::ucsToWcs(third.value(), nullptr));
  (void)dimension->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  dimension->setTextStyleId(KvDraw::getKvDimTextStyle(nullptr));
  dimension->setAlwaysShowLineWeight(true);
  // A dimension the drawing did not take is nobody's: it goes rather than leaks.
  if (KplDbgUtils::addToCurrentSpace(dimension) != Qycore::eOk) {
    delete dimension;
    return;
  }
  dimension->close();
  // Shown at once, not only at the next redraw.
  Kv::qyedUpdateDisplay();
}

}  // namespace

void AlignedCommand() {
  ThreePointDimension<KvCADAlignedDimension, KvCADAlignedDimensionWorldDraw>();
}

void LinearCommand() { ThreePointDimension<KvCADLinearDimension, KvCADLinearDimensionWorldDraw>(); }

}  // namespace annotate
