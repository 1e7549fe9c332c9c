/*
 * Fills one row of a provider's property table, resolving its texts at that moment.
 */
#include "plugins/propedit/PropertyMap.h"

#include "drawcore/core/ML.h"

namespace KvPropEdit {

PropertyEntry MakeEntry(int32_t propertyId, int32_t kind, QyRxClass* ownerClass,
                        const char* categoryKey, const wchar_t* categoryDefault,
                        const char* nameKey, const wchar_t* nameDefault, const char* descriptionKey,
                        const wchar_t* descriptionDefault, bool readOnly,
                        const wchar_t* nameEnglish, const wchar_t* descriptionEnglish) {
  PropertyEntry entry;
  entry.propertyId = propertyId;
  entry.kind = kind;
  // A null class would make this entry the end mark and hide those after it, so the class must
  // exist before the table is built.
  entry.ownerClass = ownerClass;
  entry.category = ML::GetLanguageString(categoryKey, categoryDefault);
  entry.name = ML::GetLanguageString(nameKey, nameDefault, nameEnglish);
  // Without a key of its own the description is looked up under nameKey, yet still with its own
  // default and English texts.
  entry.description = ML::GetLanguageString(descriptionKey != nullptr ? descriptionKey : nameKey,
                                            descriptionDefault, descriptionEnglish);
  entry.readOnly = readOnly;
  return entry;
}

}  // namespace KvPropEdit
