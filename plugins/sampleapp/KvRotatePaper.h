#pragma once
// Makes the current user coordinate system the world system by moving the whole model space
// with it, then straightens and fits the view.
class KvResbuf;

namespace sampleapp {

// False when the model space is not current or the active view record does not open.
bool RotatePaperFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
