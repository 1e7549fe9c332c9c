#include "kernel/units/KvGraphUnitBaseMakeFun.h"

#include <new>

#include "kernel/units/KvGraphUnitLine.h"
#include "kernel/units/KvGraphUnitMaterial.h"
#include "kernel/units/KvGraphUnitPattern.h"
#include "kernel/units/KvGraphUnitPoint.h"
#include "kernel/units/KvGraphUnitShx.h"
#include "kernel/units/KvGraphUnitSolid.h"
#include "kernel/units/KvPlArcFill.h"
#include "kernel/units/KvPlDashedLineFill.h"
#include "kernel/units/KvPlLineFill.h"

namespace {

template <class T>
KvGraphUnitBase* Make(uint64_t layerKey) {
  return new (std::nothrow) T(layerKey);
}

}  // namespace

KvGraphUnitBaseMakeFun& KvGraphUnitBaseMakeFun::GetInstance() {
  static KvGraphUnitBaseMakeFun instance;
  return instance;
}

void KvGraphUnitBaseMakeFun::RegisterKinds() {
  Register(KvGraphUnitLine::kType, &Make<KvGraphUnitLine>);
  Register(KvGraphUnitSolid::kType, &Make<KvGraphUnitSolid>);
  Register(KvPlArcFill::kType, &Make<KvPlArcFill>);
  Register(KvPlLineFill::kType, &Make<KvPlLineFill>);
  Register(KvGraphUnitPoint::kType, &Make<KvGraphUnitPoint>);
  Register(KvGraphUnitMaterial::kType, &Make<KvGraphUnitMaterial>);
  Register(KvPlDashedLineFill::kType, &Make<KvPlDashedLineFill>);
  Register(KvGraphUnitPattern::kType, &Make<KvGraphUnitPattern>);
  Register(KvGraphUnitShx::kType, &Make<KvGraphUnitShx>);
}

bool KvGraphUnitBaseMakeFun::Register(int16_t code, Creator creator) {
  if (creator == nullptr) return false;
  return m_creators.emplace(code, creator).second;
}

bool KvGraphUnitBaseMakeFun::Has(int16_t code) const { return m_creators.count(code) != 0; }

KvGraphUnitBase* KvGraphUnitBaseMakeFun::Create(int16_t code, uint64_t layerKey) const {
  const auto it = m_creators.find(code);
  return it != m_creators.end() ? it->second(layerKey) : nullptr;
}
