#pragma once
// Copying one object's extension dictionary into another object, and one entity's extended
// data onto other entities.
#include "geometry/api/QyArray.h"

class QyDbDictionary;
class QyDbEntity;
class QyDbObject;

namespace Kv {
// Copies the source's extension dictionary into the target's (made when missing): extension
// records, spatial filters and nested dictionaries, to any depth. False when either object is
// missing or in no database, both are one object, the source has no extension dictionary or
// a dictionary cannot be opened.
bool copyExtensionDictionary(QyDbObject* source, QyDbObject* target);
// Copies the entries of one dictionary into another: a record or filter the target lacks is
// cloned in; an existing record of the name (erased ones included) is restored and given the
// source's list; dictionaries are made or restored and copied recursively; other classes are
// not copied. An entry that cannot be opened is skipped. False only without an iterator.
bool copyExtensionDictionaryFun(QyDbDictionary* source, QyDbDictionary* target);
// Gives the entity's whole extended data to every entity of the array (null ones skipped).
void copEntityxData(const QyDbEntity* entity, const QyArray<QyDbEntity*>& entities);
}  // namespace Kv
