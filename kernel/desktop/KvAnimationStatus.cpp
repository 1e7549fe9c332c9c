#include "platform/kernel/KvAnimationStatus.h"

KvAnimationStatus* KvAnimationStatus::Instance() {
  static KvAnimationStatus status;
  return &status;
}
