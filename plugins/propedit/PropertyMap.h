#pragma once
// One provider's table of properties: the entries of its own class and the getter of its parent
// provider's table, so that a row's name is found along the provider's class chain.
#include <cstdint>
#include <vector>

#include "platform/win/CString.h"

class QyRxClass;

namespace KvPropEdit {

// The property kind codes: the value type, the editor and the sameness test of a row.
enum PropertyKind : int32_t {
  kKindInteger = 90,
  kKindColor = 91,
  kKindLayer = 8,
  kKindLinetype = 6,
  kKindTextStyle = 7,
  kKindLineWeight = 370,
  kKindText = 1000,
  kKindClosed = 1062,
  kKindAttachment = 1063,
  kKindReal = 1040,
  kKindPoint = 1010,
  kKindVertices = 1061,
};

struct PropertyEntry {
  int32_t propertyId = 0;
  int32_t kind = 0;
  // Null ends the table.
  QyRxClass* ownerClass = nullptr;
  // The texts are taken from the language tables once, when the table is built.
  CString category;
  CString name;
  CString description;
  bool readOnly = false;
};

struct PropertyMap;
using PropertyMapGetter = const PropertyMap* (*)();

struct PropertyMap {
  PropertyMapGetter baseGetter = nullptr;
  // Ends with an entry whose ownerClass is null.
  std::vector<PropertyEntry> entries;
};

// An entry with its texts from the language tables: the description under its own key, or the
// name's key when none is given. The English texts, where the program has them, are shown in
// English when the table lacks the key.
PropertyEntry MakeEntry(int32_t propertyId, int32_t kind, QyRxClass* ownerClass,
                        const char* categoryKey, const wchar_t* categoryDefault,
                        const char* nameKey, const wchar_t* nameDefault, const char* descriptionKey,
                        const wchar_t* descriptionDefault, bool readOnly,
                        const wchar_t* nameEnglish = nullptr,
                        const wchar_t* descriptionEnglish = nullptr);

}  // namespace KvPropEdit
