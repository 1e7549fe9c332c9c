#pragma once
// The property window's providers, in registration order, each once and none owned.
#include "kernel/core/CReactorControl.h"

class IKvObjectProperty;

class CPropManagerReactorControl : public CReactorControl<IKvObjectProperty> {
 public:
  // Makes the call on each provider in registration order until one answers true.
  template <class Call>
  void OfferUntil(Call call) {
    WalkUntil(call);
  }
};
