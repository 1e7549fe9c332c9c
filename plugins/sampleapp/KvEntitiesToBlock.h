#pragma once
// Moves given entities of the current drawing into a new block and puts one reference to it
// where they were: the block's origin and the reference's position are the centre of their
// joint extents, so the drawing looks the same.
class KvResbuf;

namespace sampleapp {

// Items: the ids of the entities (integers or id items; numbers that name no live object of
// the drawing are passed over). Out: the id of the new reference.
bool MakeEntitiesToBlockFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
