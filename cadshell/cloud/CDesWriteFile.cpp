/*
 * Hands pointer and length to KvDesText::AppendBytes; the destructor frees the array.
 */
#include "cadshell/cloud/CDesWriteFile.h"

#include "drawcore/network/KvDesText.h"

CDesWriteFile::~CDesWriteFile() { delete[] m_data; }

void CDesWriteFile::Write(const void* bytes, int count) {
  KvDesText::AppendBytes(m_data, m_length, bytes, count);
}
