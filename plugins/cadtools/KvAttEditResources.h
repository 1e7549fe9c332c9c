#pragma once
// The dialog templates of the enhanced attribute editor: the window and its two pages.
namespace cadtools {

// Registers them with the plug-in's module; called by the plug-in's template registration.
void RegisterAttEditTemplates();

}  // namespace cadtools
