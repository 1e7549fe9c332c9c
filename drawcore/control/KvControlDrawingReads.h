#pragma once
// The open commands' reads into a control: the document's own control reads through the static
// face, so the password it was read with stays with the drawing for a later save.
#include "drawcore/core/KvDrawServices.h"

class KvControlDrawingReads : public KvDrawingReads {
 public:
  // A document of no live control reads nothing: 0.
  int ReadDwg(KvDocArx* document, const CString& path, bool readOnly, int content,
              const wchar_t* password, bool partialLoad) override;
  int OpenWebDwg(KvDocArx* document, const CString& address, int content, const wchar_t* password,
                 bool partialLoad) override;

  // The control's one service object.
  static KvControlDrawingReads& Get();
};
