#pragma once
// The DWF and PDF import drivers: each creates the kit's importer, imports into a new kit
// database through the importer's named properties and hands the database to the read road,
// which converts it like a drawing file.
#include <cstdint>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbImporters.h"
#include "platform/win/CString.h"

// The importers; null when the kit's module cannot be loaded. A module of another class
// raises eNotThatKindOfClass.
OdDwfImportPtr CreateDwfImporter();
OdRxObjectPtr CreatePdfImporter();

// A new kit database with what the DWF holds; none for an empty path, a missing module or an
// import that fails, so that a failed import never reads as an empty drawing. The background
// (when asked for) and the palette of the colour conversion come from the importer.
OdDbDatabasePtr ImportDwfDatabase(LPCTSTR path, const uint32_t** palette, uint32_t* background);

// A new kit database with one page of the PDF; a page below 1 is page 1. None for a missing
// module, a document that cannot be loaded, a page that cannot be prepared or a failing import.
OdDbDatabasePtr ImportPdfDatabase(LPCTSTR path, int page);
// True with the database stored into the out-pointer when ImportPdfDatabase gave one.
bool ImportPdfPage(LPCTSTR path, OdDbDatabasePtr* database, int page);

// What the conversion of a DWF import carries: the palette the importer's background chose.
struct KvReadDwfData {
  const uint32_t* palette = nullptr;
  uint32_t background = 0;
};
