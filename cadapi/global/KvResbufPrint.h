#pragma once
// Printing result-buffer lists for diagnostics.
#include "cadapi/runtime/KvResbufNode.h"

namespace Kv {
// Prints "\n(code . value)" for every node, the values as they are (never read as a format):
// on the active document's command line in the desktop family (nothing without a document),
// to the debugger output in the server family, which has no command line.
void PrintResbufChain(const resbuf* chain);
}  // namespace Kv
