// Handing a built kind object to a fresh display unit.
#include "kernel/space/KvGraphUnitBase.h"

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/KvVBOObject.h"

// With a null builder or unit nothing is attached, and the kind stays with the caller.
void KvGraphUnitBase::AttachToUnit(GraphUnitOpt* builder, SpaceData::stuGraphUnit* unit) {
  if (builder == nullptr || unit == nullptr) return;
  // The bits are only added, so the unit must not carry another kind's code yet.
  unit->flags |= static_cast<uint32_t>(SpaceData::kKindGraphUnitObject) << 8;
  if (const Kv::stuDisplayParam* param = builder->GetDisplayParam()) {
    unit->color = param->color;
    unit->visible = param->visible;
    unit->tag = param->userValue;
  }
  unit->data = this;
  for (KvVBOObject* vbo : m_vbos)
    if (vbo != nullptr) vbo->OnAttach(builder->GetSpaceData());
  // Comes last, when the unit is already filled in.
  builder->AddGraphUnitData(unit, false);
}
