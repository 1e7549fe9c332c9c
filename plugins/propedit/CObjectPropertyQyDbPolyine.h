#pragma once
// A lightweight polyline's vertices with their widths, its global width and its closed flag.
#include "plugins/propedit/CObjectPropertyQyDbCurve.h"

namespace KvPropEdit {

class CObjectPropertyQyDbPolyine : public CObjectPropertyQyDbCurve {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
