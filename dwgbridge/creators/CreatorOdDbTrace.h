#pragma once
// Traces both ways: the four corners in their order, normal and thickness.
#include "dwgbridge/creators/CreatorFourCorners.h"
#include "dwgbridge/sdk/OdDbTrace.h"

class CreatorOdDbTrace : public CreatorFourCorners<QyDbTrace, OdDbTrace> {};
