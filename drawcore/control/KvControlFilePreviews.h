#pragma once
// The preview pictures stored in drawing files, as the control reads them through the file
// modules for the open dialogs of the lower folders (KvDraw::GetPreviewBmp).
#include "drawcore/core/KvDrawServices.h"

class KvControlFilePreviews : public KvFilePreviews {
 public:
  std::unique_ptr<CBitmap> GetPreviewBmp(const CString& path) override;

  // The control's one service object.
  static KvControlFilePreviews& Get();
};
