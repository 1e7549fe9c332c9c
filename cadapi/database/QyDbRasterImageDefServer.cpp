// The server family's deleter of temporary image files: it keeps the names alone and deletes
// nothing.
#include "cadapi/database/QyDbRasterImageDef.h"

QyDbRasterImageDefImpDelTempFile::~QyDbRasterImageDefImpDelTempFile() { m_files.clear(); }

void QyDbRasterImageDefImpDelTempFile::Add(const CString& fileName) { m_files.insert(fileName); }
