#pragma once
// The bodies of the control's custom functions that the control itself serves; the start-up
// adds each name whose body is given here to the group "KvDraw".
#include "drawcore/core/KvDrawServices.h"

class KvControlCustomFunctions : public KvCustomFunctions {
 public:
  Function Body(const CString& name) override;

  // "Kv_ShowOsmodeDialog": the drafting settings dialog on its first page for the active
  // document and its control; false without an active document.
  static bool ShowOsmodeDialog(const KvResbuf* input, KvResbuf* output);
  // "Kv_ShowDrawSetDialog": the same dialog on the page that item 0 gives as a long, else on
  // the first page.
  static bool ShowDrawSetDialog(const KvResbuf* input, KvResbuf* output);
  // "Kv_GetPanRunning": appends 1 while a pan runs, else 0.
  static bool GetPanRunning(const KvResbuf* input, KvResbuf* output);
  // "Kv_SetPanExitNofity": whether the end of a pan is told; on for an empty input or a
  // non-zero long at item 0, off otherwise.
  static bool SetPanExitNofity(const KvResbuf* input, KvResbuf* output);
  // "Kv_EncryptString": item 0 of the input, a non-empty text, enciphered into the control's
  // hexadecimal text form and appended to the output; false when there is nothing to give.
  static bool EncryptString(const KvResbuf* input, KvResbuf* output);
  // "sampleapp_HideEntitys": makes every model-space entity of the working database invisible
  // except those of the pick-first selection; false when model space cannot be walked.
  static bool HideEntitys(const KvResbuf* input, KvResbuf* output);

  // The control's one service object.
  static KvControlCustomFunctions& Get();
};
