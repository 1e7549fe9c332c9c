#pragma once
// Solids both ways: the four corners in their order, normal and thickness.
#include "dwgbridge/creators/CreatorFourCorners.h"
#include "dwgbridge/sdk/OdDbSolid.h"

class CreatorOdDbSolid : public CreatorFourCorners<QyDbSolid, OdDbSolid> {};
