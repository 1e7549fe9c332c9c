#include "kernel/builder/GraphUnitOpt.h"

#include "kernel/display/KvDisplay.h"

const uint32_t GraphUnitOpt::c_uiUintSize = 4;
const uint32_t GraphUnitOpt::c_uiMaxCoordArraySize = 5120;
const double GraphUnitOpt::c_dMinLineTypeSpace = 4096.0;

GraphUnitOpt::GraphUnitOpt(void* handle, bool mode)
    : ownerHandle(0),
      lastUnit(nullptr),
      displayHandle(handle),
      viewData(handle != nullptr ? KvDisplay::ViewData(handle) : nullptr),
      spaceData(handle != nullptr ? KvDisplay::TraitsSearchSpace(handle) : nullptr),
      displayParam(nullptr),
      maxDashedLineNum(2000),
      storeInSpace(mode),
      buildBuffers(mode)
{
}

GraphUnitOpt::~GraphUnitOpt() = default;

void GraphUnitOpt::OnAddGraphUnitData(SpaceData::stuGraphUnit*) {}

void GraphUnitOpt::ReInitOpt(int64_t owner)
{
    ownerHandle = owner;
    lastUnit = nullptr;
    displayParam = nullptr;
}

void GraphUnitOpt::AddGraphUnitData(SpaceData::stuGraphUnit* unit, bool isStatic)
{
    lastUnit = unit;
    if (storeInSpace) {
        if (spaceData != nullptr)
            spaceData->AddGraphUnit(unit, isStatic);
    } else {
        OnAddGraphUnitData(unit);
    }
}

GraphUnitOptForSearchSpace::GraphUnitOptForSearchSpace(void* handle) : GraphUnitOpt(handle, true) {}

GraphUnitOptForSearchSpace::~GraphUnitOptForSearchSpace() = default;

void GraphUnitOptForSearchSpace::OnAddGraphUnitData(SpaceData::stuGraphUnit*) {}
