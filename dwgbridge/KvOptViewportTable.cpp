/*
 * Both conversion directions touch no data and fail only for a null converter.
 */
#include "dwgbridge/KvOptViewportTable.h"

bool KvOptViewportTable::Od2Qy() { return m_converter != nullptr; }

bool KvOptViewportTable::Qy2Od() { return m_converter != nullptr; }
