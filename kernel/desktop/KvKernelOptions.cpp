#include "kernel/desktop/KvKernelOptions.h"

namespace {
struct KernelOptions {
  uint32_t defBkColor = 0;
  bool useBlackAndWhitePrint = false;
  bool useTmpMessageCycle = true;
  bool highQualityDraw = false;
  HCURSOR defaultCursor = nullptr;
  bool displaySmallObject = false;
  bool drawCoord = false;
  bool enableDrawOrder = false;
  bool specialDrawTTT = false;
  double arcDisplayDensity = 1.0;
  bool showWidth = false;
  bool drawOriginPoint = false;
  bool reverseDrawXY = false;
  bool drawScaleBar = false;
  bool highQualityTTf = false;
  bool autoActive = false;
  uint32_t gradientColour = 0;
  int gradientValue = 0;
  double lineWeightDisplayScale = 1.0;
  uint32_t selectColor = 0;
  double printLineWidthScale = 1.0;
  bool newLineTypeAlgorithm = false;
  bool rButtonEnter = false;
  bool downloadServerFont = false;
};

KernelOptions& Options() {
  static KernelOptions options;
  return options;
}
}  // namespace

#define KV_KERNEL_OPTION(GETTER, SETTER, TYPE, FIELD) \
  TYPE GETTER() { return Options().FIELD; }           \
  void SETTER(TYPE value) { Options().FIELD = value; }

namespace Kv {

KV_KERNEL_OPTION(GetDefBkColor, SetDefBkColor, uint32_t, defBkColor)
KV_KERNEL_OPTION(IsUseBlackAndWhitePrint, SetIsUseBlackAndWhitePrint, bool, useBlackAndWhitePrint)
KV_KERNEL_OPTION(IsUseTmpMessageCycle, SetIsUseTmpMessageCycle, bool, useTmpMessageCycle)
KV_KERNEL_OPTION(IsHighQualityDraw, SetIsHighQualityDraw, bool, highQualityDraw)
KV_KERNEL_OPTION(GetDefaultCursor, SetDefaultCursor, HCURSOR, defaultCursor)
KV_KERNEL_OPTION(IsDisplaySmallObject, SetIsDisplaySmallObject, bool, displaySmallObject)
KV_KERNEL_OPTION(IsDrawCoord, SetDrawCoord, bool, drawCoord)
KV_KERNEL_OPTION(IsEnableDrawOrder, SetEnableDrawOrder, bool, enableDrawOrder)
KV_KERNEL_OPTION(IsSpecialDrawTTT, SetIsSpecialDrawTTT, bool, specialDrawTTT)
KV_KERNEL_OPTION(GetArcDisplayDensity, SetArcDisplayDensity, double, arcDisplayDensity)
KV_KERNEL_OPTION(IsShowWidth, SetShowWidth, bool, showWidth)
KV_KERNEL_OPTION(IsDrawOriginPoint, SetIsDrawOriginPoint, bool, drawOriginPoint)
KV_KERNEL_OPTION(IsReverseDrawXY, SetIsReverseDrawXY, bool, reverseDrawXY)
KV_KERNEL_OPTION(IsDrawScaleBar, SetDrawScaleBar, bool, drawScaleBar)
KV_KERNEL_OPTION(IsHighQualityTTf, SetHighQualityTTf, bool, highQualityTTf)
KV_KERNEL_OPTION(IsAutoActive, SetAutoActive, bool, autoActive)
KV_KERNEL_OPTION(GetLineWeightDisplayScale, SetLineWeightDisplayScale, double,
                 lineWeightDisplayScale)
KV_KERNEL_OPTION(GetSelectColor, SetSelectColor, uint32_t, selectColor)
KV_KERNEL_OPTION(GetPrintLineWidthScale, SetPrintLineWidthScale, double, printLineWidthScale)
KV_KERNEL_OPTION(IsUseNewLineTypeAlgorithm, SetUseNewLineTypeAlgorithm, bool, newLineTypeAlgorithm)
KV_KERNEL_OPTION(IsMouseRButtonEnter, SetMouseRButtonEnter, bool, rButtonEnter)
KV_KERNEL_OPTION(IsDownLoadServerFont, SetDownLoadServerFont, bool, downloadServerFont)

uint32_t GetBkGradientColor(int& value) {
  value = Options().gradientValue;
  return Options().gradientColour;
}

void SetBkGradientColor(uint32_t colour, int value) {
  Options().gradientColour = colour;
  Options().gradientValue = value;
}

}  // namespace Kv
