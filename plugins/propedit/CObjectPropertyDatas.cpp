#include "plugins/propedit/CObjectPropertyDatas.h"

#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/PropertyMap.h"

namespace KvPropEdit {

CObjectPropertyDatas::CObjectPropertyDatas(std::vector<CObjectPropertyData*> rows_)
    : rows(std::move(rows_)) {
  ownerClass = QyRxObject::desc();
}

CObjectPropertyDatas::~CObjectPropertyDatas() {
  for (CObjectPropertyData* row : rows) delete row;
}

int32_t CObjectPropertyDatas::GetInt() { return rows.empty() ? 0 : rows.front()->GetInt(); }

void CObjectPropertyDatas::SetInt(int32_t value) {
  for (CObjectPropertyData* row : rows) row->SetInt(value);
}

namespace {

// Whether every row's value equals the first one's, the first read once: the palette asks this
// of every merged row of a selection that may hold 10^5 entities.
template <class Read, class Equal>
bool AllEqual(const std::vector<CObjectPropertyData*>& rows, Read read, Equal equal) {
  const auto first = read(*rows.front());
  for (size_t i = 1; i < rows.size(); ++i)
    if (!equal(read(*rows[i]), first)) return false;
  return true;
}

}  // namespace

bool CObjectPropertyDatas::IsSameValue() {
  if (rows.size() < 2) return true;
  const auto same = [](const auto& a, const auto& b) { return a == b; };
  switch (rows.front()->GetKind()) {
    case kKindInteger:
      return AllEqual(
          rows, [](CObjectPropertyData& row) { return row.GetInt(); }, same);
    case kKindColor:
      return AllEqual(
          rows, [](CObjectPropertyData& row) { return row.GetColor().color(); }, same);
    case kKindLayer:
    case kKindText:
    case kKindLinetype:
    case kKindTextStyle:
    case kKindLineWeight:
    case kKindClosed:
    case kKindAttachment:
      return AllEqual(
          rows, [](CObjectPropertyData& row) { return row.GetString(); }, same);
    case kKindReal:
      // Exactly equal: a NaN on either side counts as different.
      return AllEqual(
          rows, [](CObjectPropertyData& row) { return row.GetDouble(-1); }, same);
    case kKindPoint:
      return AllEqual(
          rows, [](CObjectPropertyData& row) { return row.GetPoint(-1); },
          [](const QyGePoint3d& a, const QyGePoint3d& b) { return a.isEqualTo(b); });
    case kKindVertices:
      return false;
    default:
      return true;
  }
}

bool CObjectPropertyDatas::IsSameAxis(int axis) {
  if (rows.size() < 2 || rows.front()->GetKind() != kKindPoint) return true;
  const QyGePoint3d first = rows.front()->GetPoint(-1);
  const double a = axis == 0 ? first.x : axis == 1 ? first.y : first.z;
  for (size_t i = 1; i < rows.size(); ++i) {
    const QyGePoint3d point = rows[i]->GetPoint(-1);
    const double b = axis == 0 ? point.x : axis == 1 ? point.y : point.z;
    if (!KvDraw::IsEqual(a, b, 1e-10)) return false;
  }
  return true;
}

bool CObjectPropertyDatas::IsSameX() { return IsSameAxis(0); }
bool CObjectPropertyDatas::IsSameY() { return IsSameAxis(1); }
bool CObjectPropertyDatas::IsSameZ() { return IsSameAxis(2); }

QyCmColor CObjectPropertyDatas::GetColor() {
  return rows.empty() ? QyCmColor() : rows.front()->GetColor();
}

void CObjectPropertyDatas::SetColor(const QyCmColor& color) {
  Kv::qyedSetStatusBarProgressMeter(L"修改对象颜色..", static_cast<int>(rows.size()));
  for (CObjectPropertyData* row : rows) {
    Kv::qyedSetStatusBarProgressStep();
    row->SetColor(color);
  }
  Kv::qyedRestoreStatusBar();
}

CString CObjectPropertyDatas::GetString() {
  return rows.empty() ? CString() : rows.front()->GetString();
}

void CObjectPropertyDatas::SetString(CString text) {
  for (CObjectPropertyData* row : rows) row->SetString(text);
}

double CObjectPropertyDatas::GetDouble(int index) {
  return rows.empty() ? 0.0 : rows.front()->GetDouble(index);
}

void CObjectPropertyDatas::SetDouble(double value, int index) {
  for (CObjectPropertyData* row : rows) row->SetDouble(value, index);
}

QyGePoint3d CObjectPropertyDatas::GetPoint(int index) {
  return rows.empty() ? QyGePoint3d::kOrigin : rows.front()->GetPoint(index);
}

void CObjectPropertyDatas::SetPoint(const QyGePoint3d& point, int index) {
  for (CObjectPropertyData* row : rows) row->SetPoint(point, index);
}

void CObjectPropertyDatas::SetCoordinate(double value, int axis, int index) {
  for (CObjectPropertyData* row : rows) row->SetCoordinate(value, axis, index);
}

int32_t CObjectPropertyDatas::GetKind() { return rows.empty() ? -1 : rows.front()->GetKind(); }

QyRxClass* CObjectPropertyDatas::GetOwnerClass() {
  return rows.empty() ? nullptr : rows.front()->GetOwnerClass();
}

void CObjectPropertyDatas::GetNameAndDescription(CString& name, CString& description) {
  if (!rows.empty()) rows.front()->GetNameAndDescription(name, description);
}

bool CObjectPropertyDatas::IsReadOnly() { return !rows.empty() && rows.front()->IsReadOnly(); }

bool CObjectPropertyDatas::IsEditable() { return !rows.empty() && rows.front()->IsEditable(); }

void CObjectPropertyDatas::CollectObjectIds(QyArray<QyDbObjectId>& ids) {
  for (CObjectPropertyData* row : rows) ids.append(row->objectId);
}

}  // namespace KvPropEdit
