#include "plugins/sampleapp/CMyLineTextsampleappQyDbGridPointData.h"

namespace sampleapp {

CMyLineTextsampleappQyDbGridPointData::~CMyLineTextsampleappQyDbGridPointData() = default;

bool CMyLineTextsampleappQyDbGridPointData::DragWhenXorDraw() const { return false; }

}  // namespace sampleapp
