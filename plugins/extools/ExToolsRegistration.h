#pragma once
// What the express tools register on load and take away on unload.
namespace extools {

constexpr const wchar_t* kCommandGroup = L"extools";
constexpr const wchar_t* kFunctionGroup = L"KvExpressTolls";

// The classes (each once per class dictionary), then the commands, then the functions.
void RegisterAll();
// The commands and the functions; the classes stay for the entities of open drawings.
void UnregisterOnUnload();

}  // namespace extools
