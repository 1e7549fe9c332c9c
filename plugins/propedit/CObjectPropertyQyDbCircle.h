#pragma once
// A circle's centre and its size as radius, diameter, area or circumference.
#include "plugins/propedit/CObjectPropertyQyDbCurve.h"

namespace KvPropEdit {

class CObjectPropertyQyDbCircle : public CObjectPropertyQyDbCurve {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
