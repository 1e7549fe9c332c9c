#pragma once
// Signatures in title blocks drawn as plain texts: a title block is known by its "项目负责人"
// text and two label texts at fixed offsets (A3 or A2 layout); each role has a fixed place
// where a signature drawing is inserted as a block reference on "MyCustomCN".
#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

// The block name of a signature drawing: its base name in a safe character set and a short
// hash of the whole path, so that one file gives one block and the name is a valid symbol.
CString SignatureBlockName(const CString& path);

// Items: paper ("A2" or "A3"), role, drawing (a path, or an http or https address).
bool PlaceSignatureFunction(const KvResbuf* input, KvResbuf* output);
// The command "sampleapp_ImpQmCommand": places like sampleapp_QM with the paper, role and
// drawing of its three leading string arguments ("A3" is A3, any other paper A2); nothing
// without them.
void ImportSignatureCommand();
// Items: paper, role. Whether the first title block's role is signed.
bool HasSignatureFunction(const KvResbuf* input, KvResbuf* output);
// Items: paper, role. Erases the first title block's signature of the role.
bool EraseSignatureFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
