#include "cadapi/editor/QyRuningMsgProcStrategy.h"

#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/KvDocArx.h"

QyRuningMsgProcStrategy::QyRuningMsgProcStrategy(KvDocArx* document) : IMessagePorc(document) {}
#endif
