#pragma once
// The drawing controls belong to the host: the desktop kernel releases one only by asking the
// host it was started with.
class KvDocBase;

namespace KvT {
// Asks the host to release the drawing control that owns the document; the document goes with
// it, so the caller must not touch it afterwards. The host's answer, 1 when a control was
// released; 0 without a host or a document.
int FreeOcx(KvDocBase* document);
}  // namespace KvT
