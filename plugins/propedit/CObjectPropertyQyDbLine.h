#pragma once
// A line's end points, its increments along the axes and its angle.
#include "plugins/propedit/CObjectPropertyQyDbCurve.h"

namespace KvPropEdit {

class CObjectPropertyQyDbLine : public CObjectPropertyQyDbCurve {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
