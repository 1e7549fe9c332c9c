#pragma once
// The grid entries a palette shows, each with the row it stands for. The palette hands entries
// and rows to its commands as numbers in argument lists, and such lists can be queued by any
// caller: a number is taken only when it is an entry of a palette of this process that is still
// alive, together with that entry's own row. Numbers are compared with what the palettes hold
// and never followed before they are found.
#include <cstdint>
#include <unordered_map>

class CMFCPropertyGridProperty;
namespace KvPropEdit {

class CObjectPropertyData;

class KvPaletteEntries {
 public:
  // The set joins the process's list of live palettes' sets for its life.
  KvPaletteEntries();
  ~KvPaletteEntries();
  KvPaletteEntries(const KvPaletteEntries&) = delete;
  KvPaletteEntries& operator=(const KvPaletteEntries&) = delete;

  // Keeps the entry with the row it stands for (a second add replaces the row).
  void Add(CMFCPropertyGridProperty* property, CObjectPropertyData* row);
  void Remove(CMFCPropertyGridProperty* property);
  // Before the palette deletes its entries or rows.
  void Clear();
  bool Holds(const CMFCPropertyGridProperty* property) const;

  // The entry and its row when `property` is an entry of a live palette and `row` is that
  // entry's row; false, with both null, for any other pair of numbers.
  static bool Find(int64_t property, int64_t row, CMFCPropertyGridProperty*& foundProperty,
                   CObjectPropertyData*& foundRow);
  // The same for an entry alone: its row comes from the palette that holds it.
  static bool FindEntry(int64_t property, CMFCPropertyGridProperty*& foundProperty,
                        CObjectPropertyData*& foundRow);

 private:
  std::unordered_map<int64_t, std::pair<CMFCPropertyGridProperty*, CObjectPropertyData*>> m_entries;
};

}  // namespace KvPropEdit
