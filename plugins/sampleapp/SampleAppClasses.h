#pragma once
// The plug-in's custom entity classes, registered at load after its names.

namespace sampleapp {

// Registers each class that the class dictionary does not hold yet, in table order; a class
// it holds already keeps that descriptor.
void RegisterClasses();

}  // namespace sampleapp
