// The kernel's language: defaults without a host table, the host's texts with one.
#include "kernel/desktop/KvLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class Table : public IKvLanguageSource {
 public:
  // The lookup builds a std::string from key, so key must not be null; for the row with a null key
  // the kernel has to give the fallback without asking here.
  bool GetLanguageString(const char* key, CStringW& text) override {
    auto it = texts.find(key);
    if (it == texts.end()) return false;
    text = it->second.c_str();
    return true;
  }
  CStringW GetLanguage() override { return CStringW(L"en"); }
  std::map<std::string, std::wstring> texts{{"ID_ARX_kRed", L"Red"}};
};

TEST(KvLanguage, DefaultsWithoutATableAndTheTablesTextsWithOne) {
  EXPECT_EQ(Kv::GetLanguageKey(), CStringW());
  EXPECT_EQ(Kv::GetLanguageString("ID_ARX_kRed", L"红"), CStringW(L"红"));
  // With no table and a null fallback the answer is an empty string.
  EXPECT_EQ(Kv::GetLanguageString("ID_ARX_kRed", nullptr), CStringW());
  Table table;
  Kv::SetLanguageSource(&table);
  EXPECT_EQ(Kv::GetLanguageKey(), CStringW(L"en"));
  struct Row {
    const char* key;
    const wchar_t* fallback;
    const wchar_t* expected;
  };
  const Row rows[] = {
      {"ID_ARX_kRed", L"红", L"Red"}, {"ID_MISSING", L"缺", L"缺"}, {nullptr, L"无", L"无"}};
  for (const Row& row : rows) {
    EXPECT_EQ(Kv::GetLanguageString(row.key, row.fallback), CStringW(row.expected));
  }
  // The kernel holds the address of a local table, so it is told to let go before the table leaves
  // scope; the fallbacks then apply again.
  Kv::SetLanguageSource(nullptr);
  EXPECT_EQ(Kv::GetLanguageKey(), CStringW());
  EXPECT_EQ(Kv::GetLanguageString("ID_ARX_kRed", L"红"), CStringW(L"红"));
}

}  // namespace
