#pragma once
// An arc's centre, radius and diameter; its angles stay as they are.
#include "plugins/propedit/CObjectPropertyQyDbCurve.h"

namespace KvPropEdit {

class CObjectPropertyQyDbArc : public CObjectPropertyQyDbCurve {
 public:
  const PropertyMap* GetPropertyMap() const override;
  resbuf* GetValue(int propertyId, QyRxClass* ownerClass, QyDbObjectId objectId,
                   int index) const override;
  bool SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass, QyDbObjectId objectId,
                int index) const override;
  static const PropertyMap* Map();
};

}  // namespace KvPropEdit
