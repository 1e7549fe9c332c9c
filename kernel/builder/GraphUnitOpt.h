#pragma once
// The builder through which a caller turns the geometry of one entity after another into graph
// units of one display handle's space data. This holds the builder's state and the steps the
// graph unit kinds take with it: the view data to convert with, the space data whose pools the
// vertex buffers fill, the current display parameters, and where a finished unit goes.
#include <cstdint>

#include "kernel/builder/KvDisplayParam.h"
#include "kernel/space/SpaceData.h"

class KvViewData;

class GraphUnitOpt {
public:
    // Bytes of one stored integer coordinate.
    static const uint32_t c_uiUintSize;
    // Points per axis of the scratch arrays of the dash and pattern builders.
    static const uint32_t c_uiMaxCoordArraySize;
    // Smallest line-type gap, in logic units, for which dashes are drawn.
    static const double c_dMinLineTypeSpace;

    // `mode` true: units go into the space data and payloads are built as vertex buffers;
    // false: units are handed to OnAddGraphUnitData.
    GraphUnitOpt(void* displayHandle, bool mode);
    GraphUnitOpt(const GraphUnitOpt&) = default;
    GraphUnitOpt(GraphUnitOpt&&) = default;
    GraphUnitOpt& operator=(const GraphUnitOpt&) = default;
    GraphUnitOpt& operator=(GraphUnitOpt&&) = default;
    virtual ~GraphUnitOpt();

    // Receives every finished unit of a builder that does not store in the space data.
    virtual void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit);

    void SetDisplayParam(const Kv::stuDisplayParam* param) { displayParam = param; }
    const Kv::stuDisplayParam* GetDisplayParam() const { return displayParam; }
    KvViewData* GetViewData() const { return viewData; }
    SpaceData* GetSpaceData() const { return spaceData; }
    void* DisplayHandle() const { return displayHandle; }
    SpaceData::stuGraphUnit* GetLastGraphUnitData() const { return lastUnit; }
    int64_t GetOwnerHandle() const { return ownerHandle; }
    uint32_t GetMaxDashedLineNum() const { return maxDashedLineNum; }
    bool IsStoreInSpace() const { return storeInSpace; }
    // Payloads are built as vertex buffers only when both modes hold.
    bool IsBuildBuffers() const { return storeInSpace && buildBuffers; }

    // Start of a new entity: its id; no last unit, no display parameters.
    void ReInitOpt(int64_t owner);
    // The unit becomes the last one and goes into the space data (or to OnAddGraphUnitData).
    void AddGraphUnitData(SpaceData::stuGraphUnit* unit, bool isStatic);

protected:
    int64_t ownerHandle;
    SpaceData::stuGraphUnit* lastUnit;
    void* displayHandle;
    KvViewData* viewData;
    SpaceData* spaceData;
    const Kv::stuDisplayParam* displayParam;
    uint32_t maxDashedLineNum;
    bool storeInSpace;
    bool buildBuffers;
};

// The builder of a display handle's own space data.
class GraphUnitOptForSearchSpace : public GraphUnitOpt {
public:
    explicit GraphUnitOptForSearchSpace(void* displayHandle);
    GraphUnitOptForSearchSpace(const GraphUnitOptForSearchSpace&) = default;
    GraphUnitOptForSearchSpace(GraphUnitOptForSearchSpace&&) = default;
    GraphUnitOptForSearchSpace& operator=(const GraphUnitOptForSearchSpace&) = default;
    GraphUnitOptForSearchSpace& operator=(GraphUnitOptForSearchSpace&&) = default;
    ~GraphUnitOptForSearchSpace() override;

    void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
};
