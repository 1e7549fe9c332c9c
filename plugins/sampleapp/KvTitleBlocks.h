#pragma once
// Title blocks of a drawing: block references carrying the drawing number ("fd_qxg_th") and
// the drawing name ("fd_qxg_tzmc") as attributes, listed for every layout as JSON text.
#include <string>
#include <vector>

#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

struct TitleBlockText {
  CString number;
  CString name;
  CString layout;
};

// The title blocks of the current space, in its order, under the layout's name.
void CollectTitleBlocks(const CString& layout, std::vector<TitleBlockText>& result);

// The records as a JSON array of {"fd_num", "fd_name", "fd_space"} objects in UTF-8, every
// text escaped; empty for no record.
std::string TitleBlocksJson(const std::vector<TitleBlockText>& records);

// Out: one string, the JSON text of the title blocks of every layout (the current one's first),
// empty when there is none. The layout current before is current again after.
bool GetAllFrameFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
