#pragma once
// The same property of several selected entities merged into one row: reads answer for the
// first row, writes go to every row, and the sameness questions compare the rows.
#include <vector>

#include "plugins/propedit/CObjectPropertyData.h"

namespace KvPropEdit {

class CObjectPropertyDatas : public CObjectPropertyData {
 public:
  // Takes the rows (two or more) and deletes them with itself.
  explicit CObjectPropertyDatas(std::vector<CObjectPropertyData*> rows);
  ~CObjectPropertyDatas() override;

  int32_t GetInt() override;
  void SetInt(int32_t value) override;
  bool IsSameValue() override;
  bool IsSameX() override;
  bool IsSameY() override;
  bool IsSameZ() override;
  QyCmColor GetColor() override;
  void SetColor(const QyCmColor& color) override;
  CString GetString() override;
  void SetString(CString text) override;
  double GetDouble(int index = -1) override;
  void SetDouble(double value, int index = -1) override;
  QyGePoint3d GetPoint(int index = -1) override;
  void SetPoint(const QyGePoint3d& point, int index = -1) override;
  void SetCoordinate(double value, int axis, int index = -1) override;
  int32_t GetKind() override;
  QyRxClass* GetOwnerClass() override;
  void GetNameAndDescription(CString& name, CString& description) override;
  bool IsReadOnly() override;
  bool IsEditable() override;
  void CollectObjectIds(QyArray<QyDbObjectId>& ids) override;

  std::vector<CObjectPropertyData*> rows;

 private:
  bool IsSameAxis(int axis);
};

}  // namespace KvPropEdit
