#include "dwgbridge/KvOptObjectsDictionary.h"

bool KvOptObjectsDictionary::Od2Qy() { return m_converter != nullptr; }

bool KvOptObjectsDictionary::Qy2Od() { return m_converter != nullptr; }
