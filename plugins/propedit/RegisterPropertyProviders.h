#pragma once
// Attaches every property provider to its entity class, under the shared provider class, once
// per process.
namespace KvPropEdit {

void RegisterPropertyProviders();

}  // namespace KvPropEdit
