#pragma once
// The property window's providers, in registration order, each once and none owned.
#include "kernel/core/CReactorControl.h"

class IKvObjectProperty;

class CPropManagerReactorControl : public CReactorControl<IKvObjectProperty> {};
