#pragma once
// The plug-in's load and unload work, apart from the entry point so that a test program can
// link the objects and run it against a started drawing system.

namespace sampleapp {

// Registers the rows that have a callback, in table order. The registry's answers are not
// looked at: a function name that is taken already keeps its first registration, a command is
// registered again over the first. Then the custom entity classes.
void RegisterAll();
// Removes every custom function of the group; the commands stay.
void UnregisterFunctions();

}  // namespace sampleapp
