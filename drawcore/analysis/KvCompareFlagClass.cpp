#include "drawcore/analysis/KvCompareFlagClass.h"

#include "drawcore/analysis/KvCompareFlagEntity.h"

QyRxClass::PseudoConstructor KvCompareFlagClass::PseudoConstructor() {
  return &KvCompareFlagEntity::Create;
}

KvCompareFlagClass& KvCompareFlagClass::Get() {
  static KvCompareFlagClass flagClass;
  return flagClass;
}
