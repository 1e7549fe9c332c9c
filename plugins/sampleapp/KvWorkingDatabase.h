#pragma once
// The drawing the plug-in's functions and commands work on.

class QyDbDatabase;

namespace sampleapp {

// The host's working database; null when there is no host or no drawing.
QyDbDatabase* WorkingDatabase();

}  // namespace sampleapp
