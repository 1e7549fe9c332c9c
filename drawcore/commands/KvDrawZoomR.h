#pragma once
// The handler of the built-in command "ZoomR", the drag zoom: inside a running command, with the
// kernel's temporary message cycles on, it runs as a nested message cycle of its own; otherwise
// it is handed to the document as a temporary view command that outlives the callback.
namespace KvDrawCommands {
void ZoomR();
}  // namespace KvDrawCommands
