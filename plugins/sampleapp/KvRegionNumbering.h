#pragma once
// Making a region by hand: the user picks its corners, confirms or changes the proposed number
// in the number dialog, and a region mark is placed for that outline.
class KvResbuf;

namespace sampleapp {

// Picks corners until a prompt gets no point; with three or more, proposes 1 in a drawing
// without regions and the largest number in use plus one otherwise. False for fewer than
// three corners (no dialog); true otherwise, also when the dialog is cancelled.
bool CreateNumberFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
