#pragma once
// Finding and erasing the layers on which nothing lies. A layer is in use when it is the current
// layer or when an entity that is not erased lies on it, wherever the entity is: in the
// database's object store or in the entity list of any block definition. Layer "0" is never
// erased: a drawing without it is broken for every reader that expects it.
#include "platform/win/CString.h"

class QyDbDatabase;

namespace Kv {
// Whether nothing lies on the layer (a null database: the active document's). True for a name
// that is no layer; false without a database and for the current layer.
bool isUselessLayer(CString name, QyDbDatabase* database = nullptr);
// Erases every layer that is not in use, except layer "0".
void deleteUselessLayer(QyDbDatabase* database = nullptr);
// Block definitions are not purged in this build: false, nothing changes.
bool deleteUselessBlockRecord(QyDbDatabase* database = nullptr);
}  // namespace Kv
