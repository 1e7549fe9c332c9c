// The members of the id mapping that only the desktop family declares.
#include "cadapi/database/QyDbIdMapping.h"

void QyDbIdMapping::addNeedLastReplaceId(const QyDbObjectId& id) { m_imp->replaceLast.insert(id); }
std::set<QyDbObjectId>& QyDbIdMapping::getNeedLastReplaceId() { return m_imp->replaceLast; }
