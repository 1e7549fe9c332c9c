/*
 * Makes several rows of the same property act as one. Values, kind, names and flags are taken from
 * the first row, while writes run through all rows in order. The palette asks the sameness methods
 * whether the first row's value may stand for the rest. The base's own provider and ids stay
 * unset, so its virtual methods have to be overridden here to reach the rows. With no rows, reads
 * give neutral values.
 */
#include "plugins/propedit/CObjectPropertyDatas.h"

#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/PropertyMap.h"
#include "plugins/propedit/SameValueWalk.h"

namespace KvPropEdit {

CObjectPropertyDatas::CObjectPropertyDatas(std::vector<CObjectPropertyData*> rows_)
    : rows(std::move(rows_)) {
  // This sets the field alone; GetOwnerClass answers with the first row's class.
  ownerClass = QyRxObject::desc();
}

// The rows belong to this object from construction on, so no one else may delete them.
CObjectPropertyDatas::~CObjectPropertyDatas() {
  for (CObjectPropertyData* row : rows) delete row;
}

int32_t CObjectPropertyDatas::GetInt() { return rows.empty() ? 0 : rows.front()->GetInt(); }

void CObjectPropertyDatas::SetInt(int32_t value) {
  for (CObjectPropertyData* row : rows) row->SetInt(value);
}

// The walk compares step by step until it has nothing pending, and its verdict is read after that.
bool CObjectPropertyDatas::IsSameValue() {
  BasicKeyReader keys;
  SameValueWalk walk(*this, keys);
  while (walk.Pending()) walk.Step();
  return walk.Same();
}

bool CObjectPropertyDatas::IsSameAxis(int axis) {
  // Fewer than two rows, or a first row that is no point, count as the same. The other rows are
  // not asked for their kind, as they hold the same property.
  if (rows.size() < 2 || rows.front()->GetKind() != kKindPoint) return true;
  const QyGePoint3d first = rows.front()->GetPoint(-1);
  const double a = axis == 0 ? first.x : axis == 1 ? first.y : first.z;
  for (size_t i = 1; i < rows.size(); ++i) {
    const QyGePoint3d point = rows[i]->GetPoint(-1);
    const double b = axis == 0 ? point.x : axis == 1 ? point.y : point.z;
    // Rows are measured against the first and not their neighbour, so small differences can't add
    // up: x values 5, 5 and 7 fail at the third row.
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
  // The meter is given one step per row and must be taken down after the loop, or it would stay in
  // the status bar.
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

// Each row changes its own point, so the other coordinates survive: (1, 2, 0) and (3, 4, 0) with
// axis 0 and value 9 become (9, 2, 0) and (9, 4, 0). Writing the first row's point to all would
// move them together.
void CObjectPropertyDatas::SetCoordinate(double value, int axis, int index) {
  for (CObjectPropertyData* row : rows) row->SetCoordinate(value, axis, index);
}

int32_t CObjectPropertyDatas::GetKind() { return rows.empty() ? -1 : rows.front()->GetKind(); }

QyRxClass* CObjectPropertyDatas::GetOwnerClass() {
  return rows.empty() ? nullptr : rows.front()->GetOwnerClass();
}

void CObjectPropertyDatas::GetNameAndDescription(CString& name, CString& description) {
  // With no rows both texts stay as the caller set them.
  if (!rows.empty()) rows.front()->GetNameAndDescription(name, description);
}

bool CObjectPropertyDatas::IsReadOnly() { return !rows.empty() && rows.front()->IsReadOnly(); }

bool CObjectPropertyDatas::IsEditable() { return !rows.empty() && rows.front()->IsEditable(); }

void CObjectPropertyDatas::CollectObjectIds(QyArray<QyDbObjectId>& ids) {
  // Reads the field of the row directly, so the rows have to be single ones; a merged row has no
  // object id of its own.
  for (CObjectPropertyData* row : rows) ids.append(row->objectId);
}

}  // namespace KvPropEdit
