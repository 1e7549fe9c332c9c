#include "drawcore/output/KvDrawAnimationImp.h"

#include "cadapi/draw/EntityWorldDrawOption.h"
#include "drawcore/output/CKvTwinkleGraphData.h"

KvDrawAnimationImp::KvDrawAnimationImp(KvDrawAnimationData* animationData) : data(animationData) {}

KvDrawAnimationImp::~KvDrawAnimationImp() {
  // The option draws into the collector: it goes first.
  option.reset();
  collector.reset();
}
