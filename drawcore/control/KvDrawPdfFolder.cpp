// The static face's conversion of a folder of drawings into PDF files.
#include "base/core/KvError.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvDrawConvertPdf.h"
#include "kernel/core/KvKernel.h"

int KvDraw::MultiDwgConvertPdf(const CString& sourceFolder, const CString& targetFolder,
                               CKvConvertPdfParam* param) {
  KvDocBase* active = Kv::ActiveDoc();
  KvDrawConvertPdf converter;
  Kv::ErrObj().Clear();
  const bool converted = converter.Convert(sourceFolder, targetFolder, param);
  // Each drawing was opened into a hidden control of its own, which became the active one.
  if (active != nullptr && Kv::ActiveDoc() != active) Kv::SetActiveDoc(active);
  if (!converted) {
    Kv::ErrObj().Set2(converter.ErrorText().GetString());
    return 0;
  }
  return 1;
}
