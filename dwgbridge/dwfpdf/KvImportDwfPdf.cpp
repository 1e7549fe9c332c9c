/*
 * Fills a fresh kit database from a DWF or from one page of a PDF, driving the importer through
 * named properties. A DWF takes a single import step; a PDF is loaded, has its page prepared and
 * is then imported. When the page cannot be prepared or the import fails, the caller gets a null
 * pointer and the local reference to the partly filled database is dropped.
 */
#include "dwgbridge/dwfpdf/KvImportDwfPdf.h"

#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

// The module of the name as the class it must be; null when it cannot be loaded.
template <class Module>
OdSmartPtr<Module> LoadModule(const char* name) {
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(name), true);
  // The reference to the module goes with the pointer once the importer is made.
  return module ? OdSmartPtr<Module>(module) : OdSmartPtr<Module>();
}

// Both imports start from this database, so they work under the same MEASUREMENT setting.
OdDbDatabasePtr NewDatabase() {
  OdDbDatabasePtr database = KvDwgApp().createDatabase(true);
  database->setHeaderInt("MEASUREMENT", 0);
  return database;
}

}  // namespace

OdDwfImportPtr CreateDwfImporter() {
  OdSmartPtr<OdDwfImportModule> module = LoadModule<OdDwfImportModule>("TD_Dwf7Import");
  return module ? module->create() : OdDwfImportPtr();
}

OdRxObjectPtr CreatePdfImporter() {
  OdSmartPtr<OdPdfImportModule> module = LoadModule<OdPdfImportModule>("TD_PdfImport");
  return module ? module->create() : OdRxObjectPtr();
}

OdDbDatabasePtr ImportDwfDatabase(LPCTSTR path, const uint32_t** palette, uint32_t* background) {
  if (path == nullptr || *path == 0) return OdDbDatabasePtr();
  OdDwfImportPtr importer = CreateDwfImporter();
  if (!importer) return OdDbDatabasePtr();
  OdDbDatabasePtr database = NewDatabase();
  OdImportProperties& properties = importer->properties();
  properties.putAt("Database", OdRxVariant(database.get()));
  properties.putAt("DwfPath", OdRxVariant(KvOdText::PathFromCString(path)));
  properties.putAt("Password", OdRxVariant(OdString()));
  properties.putAt("PaperWidth", OdRxVariant(297.0));
  properties.putAt("PaperHeight", OdRxVariant(210.0));
  properties.putAt("PreserveColorIndices", OdRxVariant(false));
  properties.putAt("LayoutNumber", OdRxVariant(int32_t{-1}));
  properties.putAt("ImportW3d", OdRxVariant(true));
  const OdDwfImport::ImportResult result = importer->import();
  const OdRxVariant value = properties.getAt("Background");
  // A background that is not a 32-bit integer counts as 0. Zero chooses the dark palette below,
  // any other value the light one.
  const uint32_t colour =
      value.kind() == OdRxVariant::kInt32 ? static_cast<uint32_t>(value.getInt32()) : 0u;
  // Both out-values are written after the import even when it failed; the early returns above
  // leave them as the caller set them.
  if (background != nullptr) *background = colour;
  if (palette != nullptr) *palette = colour != 0 ? odcmAcadLightPalette() : odcmAcadDarkPalette();
  // What a failed import left in the database is no drawing.
  if (result != OdDwfImport::success) return OdDbDatabasePtr();
  return database;
}

OdDbDatabasePtr ImportPdfDatabase(LPCTSTR path, int page) {
  if (page < 1) page = 1;
  OdDbDatabasePtr database = NewDatabase();
  OdRxObjectPtr made = CreatePdfImporter();
  if (!made) return OdDbDatabasePtr();
  OdPdfImportPtr importer = made;
  OdImportProperties& properties = importer->properties();
  properties.putAt("Database", OdRxVariant(database.get()));
  properties.putAt("PdfPath", OdRxVariant(KvOdText::PathFromCString(path)));
  properties.putAt("Password", OdRxVariant(OdString()));
  // Order matters here: path and password are set before load(), page number, rotation and scaling
  // before preparePage(), and the insertion point before import().
  importer->load();
  importer->getPageCount();
  importer->clearPrevImport();
  properties.putAt("PageNumber", OdRxVariant(int32_t{page}));
  properties.putAt("Rotation", OdRxVariant(0.0));
  properties.putAt("Scaling", OdRxVariant(1.0));
  if (importer->preparePage() != OdPdfImport::success) return OdDbDatabasePtr();
  properties.putAt("InsertionPointX", OdRxVariant(0.0));
  properties.putAt("InsertionPointY", OdRxVariant(0.0));
  if (importer->import() != OdPdfImport::success) return OdDbDatabasePtr();
  return database;
}

bool ImportPdfPage(LPCTSTR path, OdDbDatabasePtr* database, int page) {
  OdDbDatabasePtr imported = ImportPdfDatabase(path, page);
  if (!imported) return false;
  // Written only on success, so after a false return the caller's pointer still holds what it
  // held. With a null out-pointer the call only tells whether the page imports.
  if (database != nullptr) *database = imported;
  return true;
}
