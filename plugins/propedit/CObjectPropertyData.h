#pragma once
// One property of one entity as the palette shows it. The row keeps no value: each read asks
// the entity's provider anew and each write goes straight to the entity through it.
#include <cstddef>
#include <cstdint>

#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyRxClass;

namespace KvPropEdit {

class CObjectPropertyQyDbEntity;

class CObjectPropertyData {
 public:
  CObjectPropertyData() = default;
  CObjectPropertyData(int32_t propertyId, int32_t kind, int32_t category, QyRxClass* ownerClass,
                      QyDbObjectId objectId, const CObjectPropertyQyDbEntity* provider,
                      bool readOnly);
  CObjectPropertyData(const CObjectPropertyData&) = delete;
  CObjectPropertyData& operator=(const CObjectPropertyData&) = delete;
  virtual ~CObjectPropertyData();
  // Single rows come from the rows' own storage (RowStorage).
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size);

  virtual int32_t GetInt();
  virtual void SetInt(int32_t value);
  virtual bool IsSameValue();
  virtual bool IsSameX();
  virtual bool IsSameY();
  virtual bool IsSameZ();
  virtual QyCmColor GetColor();
  virtual void SetColor(const QyCmColor& color);
  virtual CString GetString();
  virtual void SetString(CString text);
  virtual double GetDouble(int index = -1);
  virtual void SetDouble(double value, int index = -1);
  virtual QyGePoint3d GetPoint(int index = -1);
  virtual void SetPoint(const QyGePoint3d& point, int index = -1);
  virtual void SetCoordinate(double value, int axis, int index = -1);
  virtual int32_t GetKind();
  virtual QyRxClass* GetOwnerClass();
  virtual void GetNameAndDescription(CString& name, CString& description);
  virtual bool IsReadOnly();
  virtual bool IsEditable();
  virtual void CollectObjectIds(QyArray<QyDbObjectId>& ids);

  int32_t propertyId = -1;
  int32_t kind = -1;
  int32_t category = -1;
  QyRxClass* ownerClass = nullptr;
  QyDbObjectId objectId;
  const CObjectPropertyQyDbEntity* provider = nullptr;
  bool readOnly = false;
};

}  // namespace KvPropEdit
