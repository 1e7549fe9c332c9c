/*
 * Defines the run-time class members of QyApDocManager, with QyRxObject as parent.
 */
#include "cadapi/editor/QyApDocManager.h"

QYRX_DEFINE_MEMBERS(QyApDocManager, QyRxObject, nullptr)
