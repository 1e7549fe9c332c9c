#include "plugins/propedit/GridEditWriter.h"

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CMFCPropertyGridProperty.h"
#include "platform/win/Crt.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/PropertyMap.h"

namespace KvPropEdit {

namespace {

bool IsIntegerValue(const COleVariant& value) {
  return value.vt == VT_I2 || value.vt == VT_I4 || value.vt == VT_INT || value.vt == VT_UI4;
}

// Tells the host which entities the edit reached; its reply is not needed.
void FireModified(CObjectPropertyData& row, const TCHAR* event) {
  QyArray<QyDbObjectId> ids;
  row.CollectObjectIds(ids);
  if (ids.isEmpty()) return;
  KvResbuf list;
  for (int i = 0; i < ids.length(); ++i) list.AddObjectId(ids[i].asOldId(), KvResbuf::kNoCode);
  CString reply;
  (void)KvDraw::FireCustomEventToKvDrawX(KvDraw::GetCurOcxHandle(), event, &list, reply);
}

void WriteInteger(const COleVariant& value, CObjectPropertyData& row) {
  if (IsIntegerValue(value))
    row.SetInt(static_cast<int32_t>(value.lVal));
  else if (value.vt == VT_BSTR && KvDraw::IsNumerical(value.bstrVal))
    row.SetInt(_wtoi(value.bstrVal.GetString()));
}

void WriteReal(const COleVariant& value, CObjectPropertyData& row) {
  if (value.vt == VT_R8)
    row.SetDouble(value.dblVal, -1);
  else if (value.vt == VT_BSTR && KvDraw::IsNumerical(value.bstrVal))
    row.SetDouble(_wtof(value.bstrVal.GetString()), -1);
}

}  // namespace

void WriteGridEdit(const CMFCPropertyGridProperty& property, CObjectPropertyData& row) {
  const COleVariant& value = property.GetValue();
  switch (row.GetKind()) {
    case kKindLinetype:
    case kKindTextStyle:
    case kKindLayer:
    case kKindLineWeight:
    case kKindText:
    case kKindClosed:
    case kKindAttachment:
      row.SetString(value.ToText());
      if (row.GetKind() == kKindLayer) FireModified(row, _T("Kv_ObjectLayerModify"));
      break;
    case kKindInteger:
      WriteInteger(value, row);
      break;
    case kKindReal:
      WriteReal(value, row);
      break;
    default:
      break;
  }
}

}  // namespace KvPropEdit
