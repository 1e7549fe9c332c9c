#pragma once
// The current paper layout's entities written to a drawing of their own, and a frame drawing
// inserted as a block above the middle of the current space.
class KvResbuf;

namespace sampleapp {

// Item 0 the target path (its extension chooses the format). False in the model layout, for
// an empty layout, or when the file is not written.
bool ExportLayoutFunction(const KvResbuf* input, KvResbuf* output);
// Items: the block name and the frame drawing's path. True when a reference was inserted; no
// reference is made without a block definition.
bool InsertTkFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
