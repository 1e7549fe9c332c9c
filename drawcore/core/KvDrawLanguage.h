#pragma once
// The control's language table: the texts of one language by key, loaded from a JSON file whose
// members are language codes, each an object of key and text members. Every translatable text of
// the control is asked for by key with its Chinese default and, in many places, an English text
// for when the table lacks the key. One table per process, made on first use; the kernel asks it
// too once the host has loaded a language (KvDraw::LoadLanguage).
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "kernel/desktop/KvLanguage.h"
#include "platform/win/CString.h"

class KvDrawLanguage : public IKvLanguageSource {
 public:
  // The table, made on first use.
  static KvDrawLanguage* Instance();
  // Deletes the table with every text it handed out (shut-down); the kernel stops asking it.
  // Nothing happens when there is none.
  static void Free();

  // Empties the table and loads the texts of the language `code` from the JSON file `fileName`
  // (a path, UTF-8 like every narrow path; the file is UTF-8). "zh" is the built-in language:
  // the table stays empty and the language empty, and the answer is true. Otherwise the answer
  // is whether the table holds a text afterwards; the language is the code unless the file
  // cannot be read or parsed or the code's member is not an object.
  bool Load(const char* fileName, const char* code);

  // The text of the key. Without one: the English text when the language is "en" and one is
  // given, else the default, else an empty text. Every answer stays valid, at the same address,
  // until the table is freed; a key's answer takes the new table's text when it is looked up
  // again after another load.
  const CStringW& GetString(const char* key, const wchar_t* defaultText,
                            const wchar_t* englishText);

  // With a language loaded, the path with "_" and the language code after its extension when
  // that file exists; otherwise the path itself. Menu and tool bar files are opened through it.
  CString LanguageFilePath(const CString& path);

  // The code of the loaded language; empty for none and for the built-in one.
  CStringW GetLanguage() override;
  // The table's text of the key, for the kernel; false when the table lacks it.
  bool GetLanguageString(const char* key, CStringW& text) override;

 private:
  KvDrawLanguage() = default;

  std::mutex m_lock;
  std::map<std::wstring, std::wstring> m_table;
  std::wstring m_language;
  // The copies handed out: of the table's texts by key, of the fallback texts by their text.
  std::map<std::wstring, std::unique_ptr<CStringW>> m_cache;
  std::map<std::wstring, std::unique_ptr<CStringW>> m_fallbacks;
};
