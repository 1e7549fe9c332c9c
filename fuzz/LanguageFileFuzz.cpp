// Language files of the drawing control: any file loads without harm under any code, a load
// answers as the table it leaves, the two lookups agree, and an answer outlives a reload.
#include <string>

#include "drawcore/core/KvDrawLanguage.h"
#include "fuzz/FuzzSupport.h"
#include "platform/win/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::Input input(data, size);
  const std::string code = input.Piece(), key = input.Piece();
  const std::string file = kvfuzz::Scratch::Get().Write("language.json", input.Rest());
  KvDrawLanguage* table = KvDrawLanguage::Instance();

  const bool loaded = table->Load(file.c_str(), code.c_str());
  const CStringW language = table->GetLanguage();
  if (std::string(code.c_str()) == "zh") {
    KV_FUZZ_CHECK(loaded && language.IsEmpty());
  } else if (loaded) {
    KV_FUZZ_CHECK(language == CStringW(WinMultiByteToWide(code.c_str(), CP_UTF8).c_str()));
  }

  const CStringW& answer = table->GetString(key.c_str(), L"\x1", L"\x2");
  CStringW text;
  const bool found = table->GetLanguageString(key.c_str(), text);
  KV_FUZZ_CHECK(loaded || !found);
  if (found) {
    KV_FUZZ_CHECK(answer == text);
    KV_FUZZ_CHECK(&table->GetString(key.c_str(), nullptr, nullptr) == &answer);
  } else {
    KV_FUZZ_CHECK(answer == CStringW(language == L"en" ? L"\x2" : L"\x1"));
  }

  // The same file loads the same way again, and the answer handed out stays readable.
  KV_FUZZ_CHECK(table->Load(file.c_str(), code.c_str()) == loaded);
  KV_FUZZ_CHECK(table->GetLanguage() == language);
  KV_FUZZ_CHECK(answer.GetLength() >= 0);
  table->LanguageFilePath(CString(WinMultiByteToWide(file, CP_UTF8).c_str()));
  KvDrawLanguage::Free();
  return 0;
}
