#pragma once
// The extended-data applications the entity converters reserve for what the kit has no field
// for; the deferred references of a read know them too.
namespace KvEntityData {
// The application transparency travels under.
constexpr const char* kTransparencyApp = "KvEntityTransparencyData";
// The applications of custom-entity data, never copied as ordinary extended data.
constexpr const char* kCustomDataApp = "KVDRAW_CUSTOM_ENTITY_DATA";
constexpr const char* kCustomClassApp = "KVDRAW_CUSTOM_ENTITY_CLASSNAME";
}  // namespace KvEntityData
