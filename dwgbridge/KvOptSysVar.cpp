#include "dwgbridge/KvOptSysVar.h"

bool KvOptSysVar::Od2Qy() { return m_converter != nullptr; }

bool KvOptSysVar::Qy2Od() { return m_converter != nullptr; }
