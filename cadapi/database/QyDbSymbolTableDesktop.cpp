// The members only the desktop family declares: removal from a table's index, the
// getNameEx spelling of the record's name, and the UTF-16 spellings of lookups and names.
#include <string>

#include "cadapi/database/QyDbSymbolTable.h"

using Qycore::ErrorStatus;

// The record is opened even when erased, because its name is the key of the index entry to remove.
// False means it could not be opened; true does not tell whether the index held the name. The
// record itself is not erased here.
bool QyDbSymbolTable::remove(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead, true);
  if (record.openStatus() != Qycore::eOk) return false;
  m_tableImp->Erase(QyDbSymbolTableImp::Key(record->recordImp()->name()));
  return true;
}

bool QyDbSymbolTable::remove(LPCTSTR name) {
  m_tableImp->Erase(QyDbSymbolTableImp::Key(name));
  return true;
}

namespace Kv {
CString FromUtf16(const unsigned short* text) {
  CString out;
  if (text == nullptr) return out;
  std::wstring wide;
  for (const unsigned short* p = text; *p != 0; ++p) {
    char32_t c = *p;
    // Two halves make one character: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    // At worst p[1] is the terminating zero, which fails the range test; a half without its
    // partner is copied unchanged.
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    }
    wide.push_back(static_cast<wchar_t>(c));
  }
  out = wide.c_str();
  return out;
}

std::u16string ToUtf16(const CString& text) {
  std::u16string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char32_t c = static_cast<char32_t>(text[i]);
    if (c >= 0x10000) {
      // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give 0xD83D and
      // lower ten bits 0x200 give 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}
}  // namespace Kv

ErrorStatus QyDbSymbolTable::_getAt(const unsigned short* name, QyDbSymbolTableRecord*& record,
                                    QyDb::OpenMode mode, bool openErased) {
  // The converted CString is a temporary that lives until getAt returns. A null name arrives there
  // as an empty one.
  return getAt(Kv::FromUtf16(name).GetString(), record, mode, openErased);
}
ErrorStatus QyDbSymbolTable::_getAt(const unsigned short* name, QyDbObjectId& id,
                                    bool openErased) const {
  return getAt(Kv::FromUtf16(name).GetString(), id, openErased);
}
bool QyDbSymbolTable::_has(const unsigned short* name) const {
  return has(Kv::FromUtf16(name).GetString());
}

ErrorStatus QyDbSymbolTableRecord::_getName(const unsigned short*& name) const {
  assertReadEnabled();
  // Kept in a member because the caller gets a bare pointer; the next call on this record replaces
  // the text.
  m_utf16Name = Kv::ToUtf16(m_recordImp->name());
  name = reinterpret_cast<const unsigned short*>(m_utf16Name.c_str());
  return Qycore::eOk;
}

ErrorStatus QyDbSymbolTableRecord::_setName(const unsigned short* name) {
  // FromUtf16 would turn null into an empty name, so null is handed on as null for setName to
  // judge.
  if (name == nullptr) return setName(nullptr);
  return setName(Kv::FromUtf16(name).GetString());
}

ErrorStatus QyDbSymbolTableRecord::getNameEx(CString& name) const {
  assertReadEnabled();
  name = m_recordImp->name();
  return Qycore::eOk;
}
