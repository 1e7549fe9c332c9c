/*
 * Passes the document on to the base class; no message handling is added.
 */
#include "cadapi/editor/QyRuningMsgProcStrategy.h"

#include "cadapi/editor/KvDocArx.h"

QyRuningMsgProcStrategy::QyRuningMsgProcStrategy(KvDocArx* document) : IMessagePorc(document) {}
