#pragma once
// Process-wide display, print and input options of the desktop kernel that the drawing
// control's settings set: each setter stores its argument and the getter gives it back; the
// code that honours an option reads it here.
#include <cstdint>

#include "platform/ui/GdiTypes.h"

namespace Kv {
// The background colour new views start with (red in the lowest byte); black unless set.
uint32_t GetDefBkColor();
void SetDefBkColor(uint32_t colour);
// Off unless set.
bool IsUseBlackAndWhitePrint();
void SetIsUseBlackAndWhitePrint(bool on);
// Whether a tool bar command runs in a message cycle of its own; on unless set.
bool IsUseTmpMessageCycle();
void SetIsUseTmpMessageCycle(bool on);
bool IsHighQualityDraw();
void SetIsHighQualityDraw(bool on);
// The cursor views show where no tool chose one; null (none) unless set.
HCURSOR GetDefaultCursor();
void SetDefaultCursor(HCURSOR cursor);
bool IsDisplaySmallObject();
void SetIsDisplaySmallObject(bool on);
bool IsDrawCoord();
void SetDrawCoord(bool on);
bool IsEnableDrawOrder();
void SetEnableDrawOrder(bool on);
bool IsSpecialDrawTTT();
void SetIsSpecialDrawTTT(bool on);
// The coordinate icon of new views: drawn at the drawing's origin rather than in the corner,
// its axis texts reversed; and whether they draw a scale bar. Off unless set.
bool IsDrawOriginPoint();
void SetIsDrawOriginPoint(bool on);
bool IsReverseDrawXY();
void SetIsReverseDrawXY(bool on);
bool IsDrawScaleBar();
void SetDrawScaleBar(bool on);
// TrueType text drawn in high quality; views that activate themselves; off unless set.
bool IsHighQualityTTf();
void SetHighQualityTTf(bool on);
bool IsAutoActive();
void SetAutoActive(bool on);
// The background gradient of new views: a colour and the display's value for it; black and 0
// unless set.
uint32_t GetBkGradientColor(int& value);
void SetBkGradientColor(uint32_t colour, int value);
// Whether new views show line weights; off unless set.
bool IsShowWidth();
void SetShowWidth(bool on);
// The factor on the number of chords of arcs on screen; 1 unless set.
double GetArcDisplayDensity();
void SetArcDisplayDensity(double density);
// The line-weight display scale of controls without one of their own; 1 unless set.
double GetLineWeightDisplayScale();
void SetLineWeightDisplayScale(double scale);
// The colour the host picked for selected entities (0x00BBGGRR); 0, the views' own, unless set.
uint32_t GetSelectColor();
void SetSelectColor(uint32_t colour);
// The factor on printed line widths; 1 unless set.
double GetPrintLineWidthScale();
void SetPrintLineWidthScale(double scale);
// The host's switches for the newer linetype generation, the right button as Enter and fonts
// fetched from the server; off unless set.
bool IsUseNewLineTypeAlgorithm();
void SetUseNewLineTypeAlgorithm(bool on);
bool IsMouseRButtonEnter();
void SetMouseRButtonEnter(bool on);
bool IsDownLoadServerFont();
void SetDownLoadServerFont(bool on);
}  // namespace Kv
