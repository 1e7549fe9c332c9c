// The members of the text style record that only the desktop family declares.
#include "cadapi/database/QyDbTextStyleTable.h"

#include "cadapi/database/QyDbSymbolTable.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbTextStyleTableRecord::_font(const unsigned short*& typeface, bool& bold,
                                            bool& italic, int& charset, int& pitchAndFamily) const {
  assertReadEnabled();
  // Held in the record so that the pointer handed out outlives this call. An empty face gives null
  // here, whereas _getName gives a pointer to empty text.
  m_utf16Face = Kv::ToUtf16(m_styleImp->m_faceName);
  typeface =
      m_utf16Face.empty() ? nullptr : reinterpret_cast<const unsigned short*>(m_utf16Face.c_str());
  bold = m_styleImp->m_bold != 0;
  italic = m_styleImp->m_italic != 0;
  charset = m_styleImp->m_charset;
  pitchAndFamily = m_styleImp->m_pitchAndFamily;
  return Qycore::eOk;
}
