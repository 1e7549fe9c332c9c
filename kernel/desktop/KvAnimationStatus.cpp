#include "kernel/desktop/KvAnimationStatus.h"

KvAnimationStatus* KvAnimationStatus::Instance() {
  static KvAnimationStatus status;
  return &status;
}
