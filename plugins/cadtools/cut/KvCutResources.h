#pragma once
// The dialog templates of the drawing cut and conversion dialogs.
namespace cadtools {

// Registers them with the plug-in's module; called by the plug-in's template registration.
void RegisterCutTemplates();

}  // namespace cadtools
