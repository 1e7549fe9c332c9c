// The start-up of the program of the boundary search's tests: the editor folder's, below it; the
// search registers no classes of its own.
#include "cadapi/editor/tests/EditorTestStart.h"

void KvTestStart::Program() { Editor(); }
