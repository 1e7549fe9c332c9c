// The start-up of the programs of the editor folder's tests: the folder's own.
#include "cadapi/editor/tests/EditorTestStart.h"

void KvTestStart::Program() { Editor(); }
