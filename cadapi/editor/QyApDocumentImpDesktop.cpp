// The input point manager, which only the desktop family's API document owns.
#include "cadapi/editor/QyApDocumentImp.h"

#include "cadapi/editor/QyEdInputPointManagerImp.h"

QyEdInputPointManager* QyApDocumentImp::inputPointManager() { return m_inputPointManager.get(); }
