/*
 * Turns one edited grid entry into calls on its row, choosing the path by the row's kind. Names
 * and texts are passed on as strings, numbers are checked and parsed first, and points and
 * vertices go through the coordinate and width writers. A number that does not parse, or an entry
 * of the wrong class for its kind, leaves the row unchanged. Layer and colour edits also raise an
 * event to the host after the write.
 */
#include "plugins/propedit/GridEditWriter.h"

#include <algorithm>
#include <cmath>

#include "cadapi/runtime/KvResbuf.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CMFCPropertyGridProperty.h"
#include "platform/win/Crt.h"
#include "plugins/propedit/CKvGridColorProperty.h"
#include "plugins/propedit/CKvGridCoordProperty.h"
#include "plugins/propedit/CKvGridVertexCoordProperty.h"
#include "plugins/propedit/CKvGridVertexProperty.h"
#include "plugins/propedit/CKvGridVertexWidthProperty.h"
#include "plugins/propedit/CObjectPropertyData.h"
#include "plugins/propedit/CObjectPropertyDialog.h"
#include "plugins/propedit/CoordinateGroup.h"
#include "drawcore/core/ML.h"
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
  // A row that stands for no entities raises no event.
  if (ids.isEmpty()) return;
  KvResbuf list;
  for (int i = 0; i < ids.length(); ++i) list.AddObjectId(ids[i].asOldId(), KvResbuf::kNoCode);
  CString reply;
  (void)KvDraw::FireCustomEventToKvDrawX(KvDraw::GetCurOcxHandle(), event, &list, reply);
}

// Takes an integer variant as it is and parses text only after the numeric check, since _wtoi
// would turn a word into 0 and write that.
void WriteInteger(const COleVariant& value, CObjectPropertyData& row) {
  if (IsIntegerValue(value))
    row.SetInt(static_cast<int32_t>(value.lVal));
  else if (value.vt == VT_BSTR && KvDraw::IsNumerical(value.bstrVal))
    row.SetInt(_wtoi(value.bstrVal.GetString()));
}

void WriteReal(const COleVariant& value, CObjectPropertyData& row) {
  // Index -1 is passed where no single vertex is meant; vertex edits pass a coded index instead.
  if (value.vt == VT_R8)
    row.SetDouble(value.dblVal, -1);
  else if (value.vt == VT_BSTR && KvDraw::IsNumerical(value.bstrVal))
    row.SetDouble(_wtof(value.bstrVal.GetString()), -1);
}

// 0, 1 or 2 for the X, Y or Z entry of its group; -1 for none of them.
int AxisOf(const CKvGridCoordProperty& property) {
  const CoordinateGroup* group = property.group;
  if (group == nullptr) return -1;
  // Entries are told apart by address, so the property must be the very object the group points
  // to, not a copy.
  if (group->x == &property) return 0;
  if (group->y == &property) return 1;
  if (group->z == &property) return 2;
  return -1;
}

// A picked point writes the whole point; a typed coordinate only its own axis.
void WriteCoordinate(const CKvGridCoordProperty& property, CObjectPropertyData& row, int index) {
  // CoordinateGroup::ShowPoint reports only the last entry it changed. Without this branch, a pick
  // that changed X and Y would write Y alone.
  if (property.group != nullptr && property.group->pointSet) {
    row.SetPoint(property.group->point, index);
    return;
  }
  const CString text = property.GetValue().ToText();
  const int axis = AxisOf(property);
  if (axis >= 0 && KvDraw::IsNumerical(text))
    row.SetCoordinate(_wtof(text.GetString()), axis, index);
}

}  // namespace

bool ChosenVertex(const CKvGridVertexProperty* selector, CObjectPropertyData& row, int& vertex) {
  if (selector == nullptr) return false;
  const CString text = selector->GetValue().ToText();
  if (!KvDraw::IsNumerical(text)) return false;
  // The chooser counts from 1: "3" gives vertex 2, and "0" gives -1, which is refused below. The
  // output is set before the range check, so callers must test the result before using it.
  vertex = _wtoi(text.GetString()) - 1;
  // For a vertices row, GetInt serves as the number of vertices.
  return vertex >= 0 && vertex < row.GetInt();
}

namespace {

// Recognises the edited entry by its label: the row's name followed by an axis letter, or the name
// put into a translated width format. The labels given to the entries must be built the same way,
// or the edit matches nothing and is dropped.
void WriteVertices(const CMFCPropertyGridProperty& property, CObjectPropertyData& row) {
  CString name;
  CString description;
  row.GetNameAndDescription(name, description);
  const CString& edited = property.GetName();
  if (edited == name + _T("X") || edited == name + _T("Y") || edited == name + _T("Z")) {
    const auto* coordinate = dynamic_cast<const CKvGridVertexCoordProperty*>(&property);
    int vertex = 0;
    if (coordinate == nullptr || !ChosenVertex(coordinate->vertexProperty, row, vertex)) return;
    // The 0x1000 bit marks a vertex position and the low bits carry the vertex, so the third
    // vertex goes out as 0x1002.
    WriteCoordinate(*coordinate, row, 0x1000 | vertex);
    // The marker's point is read back from the row after the write, so it shows the position the
    // row now reports rather than the typed number.
    if (CObjectPropertyDialog* palette = coordinate->vertexProperty->palette)
      palette->ShowVertexMarker(row.GetPoint(0x1000 | vertex));
    return;
  }
  CString startLabel;
  startLabel.Format(ML::GetLanguageString("ID_ARXOPE_STARTWIDTH", L"%s起始线宽").GetString(),
                    name.GetString());
  CString endLabel;
  endLabel.Format(ML::GetLanguageString("ID_ARXOPE_ENDWIDTH", L"%s终止线宽").GetString(),
                  name.GetString());
  const bool start = edited == startLabel;
  if (!start && edited != endLabel) return;
  const auto* width = dynamic_cast<const CKvGridVertexWidthProperty*>(&property);
  if (width == nullptr) return;
  const CString text = width->GetValue().ToText();
  int vertex = 0;
  if (!KvDraw::IsNumerical(text) || !ChosenVertex(width->vertexProperty, row, vertex)) return;
  // Widths are kept positive and below the largest one the drawing stores.
  const double value = std::min(std::fabs(_wtof(text.GetString())), 9999999.0);
  // A typed -5 is written as 5. For the third vertex the index is 0x2002 for the start width and
  // 0x3002 for the end width.
  row.SetDouble(value, (start ? 0x2000 : 0x3000) | vertex);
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
      // These kinds share one path: the row receives the text and has to interpret it itself.
      row.SetString(value.ToText());
      if (row.GetKind() == kKindLayer) FireModified(row, _T("Kv_ObjectLayerModify"));
      break;
    case kKindInteger:
      WriteInteger(value, row);
      break;
    case kKindReal:
      WriteReal(value, row);
      break;
    case kKindColor:
      // The colour comes from the entry's own member, not from the grid value read above.
      if (const auto* color = dynamic_cast<const CKvGridColorProperty*>(&property)) {
        row.SetColor(color->color);
        FireModified(row, _T("Kv_ObjectColorModify"));
      }
      break;
    case kKindPoint:
      if (const auto* coordinate = dynamic_cast<const CKvGridCoordProperty*>(&property))
        WriteCoordinate(*coordinate, row, -1);
      break;
    case kKindVertices:
      WriteVertices(property, row);
      break;
    default:
      break;
  }
}

}  // namespace KvPropEdit
