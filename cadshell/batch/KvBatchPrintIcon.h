#pragma once
// The batch print dialog's icon, a printer of 16 by 16 pixels on white (the colour its image
// list takes as transparent), entered as the program's bitmap resource 339.
#include "platform/ui/UiResources.h"

namespace KvBatchPrintIcon {

inline constexpr UINT kBitmapId = 339;
inline constexpr int kSide = 16;
inline constexpr COLORREF kMask = RGB(255, 255, 255);

// The picture: a grey printer body with a white sheet coming out of its top and a green lamp.
UiImage Picture();
// Enters the picture as bitmap 339 of the resource handle's table.
void AddResource();

}  // namespace KvBatchPrintIcon
