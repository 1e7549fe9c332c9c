// The start-up of the program of the threaded load's tests: the editor folder's, below it; the
// load registers no classes of its own.
#include "cadapi/editor/tests/EditorTestStart.h"

void KvTestStart::Program() { Editor(); }
