/*
 * Gives each supported entity class a provider object, stored as an extension under one common
 * key, so that the same key finds the matching provider on any of these classes. The key is the
 * class descriptor of the entity provider, created here if it does not exist yet. The work is done
 * at most once, and the key has to be settled before the first attachment.
 */
#include "plugins/propedit/RegisterPropertyProviders.h"

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CObjectPropertyQyDbArc.h"
#include "plugins/propedit/CObjectPropertyQyDbBlockReference.h"
#include "plugins/propedit/CObjectPropertyQyDbCircle.h"
#include "plugins/propedit/CObjectPropertyQyDbCurve.h"
#include "plugins/propedit/CObjectPropertyQyDbDimension.h"
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"
#include "plugins/propedit/CObjectPropertyQyDbLine.h"
#include "plugins/propedit/CObjectPropertyQyDbMText.h"
#include "plugins/propedit/CObjectPropertyQyDbPolyine.h"
#include "plugins/propedit/CObjectPropertyQyDbRasterImage.h"
#include "plugins/propedit/CObjectPropertyQyDbText.h"

namespace KvPropEdit {

namespace {
// Each Provider type gets its own instance of this template and so its own static object. The
// entity class is given only its address, which is why the provider must not be a local or
// temporary. An entity class without a descriptor is passed over.
template <class Provider>
void Attach(QyRxClass* entityClass, QyRxClass* key) {
  static Provider provider;
  if (entityClass != nullptr) entityClass->addX(key, &provider);
}
}  // namespace

void RegisterPropertyProviders() {
  static bool registered = false;
  // Without a property window there is no palette to serve; a later call, once there is one,
  // registers.
  if (!KvDraw::IsEnablePropertyEditWindow() || registered) return;
  // Set only past the window test, so calls made while the window is disabled do not use up the
  // single registration.
  registered = true;
  QyRxClass* key = CObjectPropertyQyDbEntity::desc();
  if (key == nullptr) {
    key = Kv::newQyRxClass(CString(L"CObjectPropertyQyDbEntity"), CString(L"QyRxObject"), nullptr,
                           nullptr, nullptr);
    // The new descriptor is handed to the provider class as well, so that it is held there and not
    // just in this local variable.
    CObjectPropertyQyDbEntity::HoldDesc(key);
  }
  if (key == nullptr) return;
  // All the attachments use the entity provider's key, even those for lines or texts; a provider
  // stored under another key would not be found with this one.
  Attach<CObjectPropertyQyDbEntity>(QyDbEntity::desc(), key);
  Attach<CObjectPropertyQyDbCurve>(QyDbCurve::desc(), key);
  Attach<CObjectPropertyQyDbLine>(QyDbLine::desc(), key);
  Attach<CObjectPropertyQyDbCircle>(QyDbCircle::desc(), key);
  Attach<CObjectPropertyQyDbArc>(QyDbArc::desc(), key);
  Attach<CObjectPropertyQyDbPolyine>(QyDbPolyline::desc(), key);
  Attach<CObjectPropertyQyDbText>(QyDbText::desc(), key);
  Attach<CObjectPropertyQyDbMText>(QyDbMText::desc(), key);
  Attach<CObjectPropertyQyDbBlockReference>(QyDbBlockReference::desc(), key);
  Attach<CObjectPropertyQyDbDimension>(QyDbDimension::desc(), key);
  Attach<CObjectPropertyQyDbRasterImage>(QyDbRasterImage::desc(), key);
}

}  // namespace KvPropEdit
