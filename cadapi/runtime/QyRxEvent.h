#pragma once
// The two roots of the run-time event scheme, from which the editor and its reactors derive.
#include "cadapi/runtime/QyRxObject.h"

class QyRxEvent : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyRxEvent)
};

class QyRxEventReactor : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyRxEventReactor)
};
