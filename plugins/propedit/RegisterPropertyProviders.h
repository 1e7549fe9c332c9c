#pragma once
// Attaches every property provider to its entity class, under the shared provider class, once
// per process, and only while the property window is available.
namespace KvPropEdit {

void RegisterPropertyProviders();

}  // namespace KvPropEdit
