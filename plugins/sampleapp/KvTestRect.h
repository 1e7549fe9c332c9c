#pragma once
// The test rectangle's class, command and function, the freehand cloud and three small
// functions of the sample plug-in.
class KvResbuf;

namespace sampleapp {

// Registers the test rectangle's class unless the class dictionary holds it already, and makes
// its descriptor the dictionary's; harmless when repeated.
void RegisterTestRectClass();

// The command "sampleapp_TestRect": a test rectangle from (100, 100) to (300, 300) in the
// current space.
void TestRectCommand();
// Items: the first and second corner (points, the origin when missing). Appends the new
// rectangle's id; always true.
bool DrawRectFunction(const KvResbuf* input, KvResbuf* output);
// Asks a first point, then lets the user draw a freehand cloud, which becomes a closed
// polyline of clockwise arcs in the current space; true even when cancelled.
bool FreehandCloudFunction(const KvResbuf* input, KvResbuf* output);
// Shows the current control's user parameter "MyKey" in a message box.
bool ShowUserKeyFunction(const KvResbuf* input, KvResbuf* output);
// Items: the prompt (a string, empty when missing). Appends the text the user entered; false
// when the prompt was cancelled or ended without text.
bool GetStringFunction(const KvResbuf* input, KvResbuf* output);
// Keeps the drawing system from ending the process.
bool DisableExitProcessFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
