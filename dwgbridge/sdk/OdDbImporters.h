#pragma once
// The DWF and PDF import modules ("TD_Dwf7Import", "TD_PdfImport") and their importers, which
// are set up through a dictionary of named properties. The kit reads neither format: an
// importer records the properties it was given and fails, unless a test has scripted the
// import, which then gets the properties and the target database.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdRxModule.h"

// One property value: a database, a text, a 32-bit integer, a double or a bool.
class OdRxVariant {
 public:
  enum Kind { kNone, kDatabase, kString, kInt32, kDouble, kBool };
  OdRxVariant() = default;
  OdRxVariant(OdDbDatabase* database) : m_kind(kDatabase), m_database(database) {}
  OdRxVariant(const OdString& text) : m_kind(kString), m_text(text) {}
  OdRxVariant(int32_t value) : m_kind(kInt32), m_int(value) {}
  OdRxVariant(double value) : m_kind(kDouble), m_double(value) {}
  OdRxVariant(bool value) : m_kind(kBool), m_bool(value) {}
  Kind kind() const { return m_kind; }
  // eInvalidInput for a value of another kind.
  OdDbDatabase* getDatabase() const;
  OdString getString() const;
  int32_t getInt32() const;
  double getDouble() const;
  bool getBool() const;

 private:
  Kind m_kind = kNone;
  OdDbDatabase* m_database = nullptr;
  OdString m_text;
  int32_t m_int = 0;
  double m_double = 0.0;
  bool m_bool = false;
};

// The properties of an importer in the order they were first set.
class OdImportProperties {
 public:
  void putAt(const std::string& name, const OdRxVariant& value);
  // The kNone value for a property never set.
  OdRxVariant getAt(const std::string& name) const;
  // A value set again keeps its place.
  const std::vector<std::pair<std::string, OdRxVariant>>& entries() const { return m_entries; }

 private:
  std::vector<std::pair<std::string, OdRxVariant>> m_entries;
};

// What a scripted import does: it fills the target database (the "Database" property) and
// may set properties such as "Background"; its answer is the import's result (0 success).
using OdImportScript = std::function<int(OdImportProperties& properties)>;

class OdDwfImport : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdDwfImport)
 public:
  enum ImportResult { success = 0, fail = 1, bad_password = 2, bad_file = 3 };
  OdImportProperties& properties() { return m_properties; }
  // fail unless scripted.
  ImportResult import();

  // The properties of the last import and the script of the next ones (empty: fail).
  static const OdImportProperties& lastProperties();
  static void setScript(OdImportScript script);

 private:
  OdImportProperties m_properties;
};
using OdDwfImportPtr = OdSmartPtr<OdDwfImport>;

class OdPdfImport : public OdRxObject {
  ODRX_DECLARE_MEMBERS(OdPdfImport)
 public:
  enum ImportResult {
    success = 0,
    fail = 1,
    bad_password = 2,
    bad_file = 3,
    bad_database = 4,
    encrypted_file = 5,
    invalid_page_number = 6,
    image_file_error = 7,
    no_objects_imported = 8,
    font_file_error = 9,
    not_implemented = 10,
    load_failed = 11
  };
  OdImportProperties& properties() { return m_properties; }
  // The document of "PdfPath": bad_file unless scripted.
  ImportResult load();
  // The pages of the loaded document (0 before a load that succeeded).
  int getPageCount() const { return m_loaded ? m_script.pageCount : 0; }
  void clearPrevImport() { m_prepared = false; }
  // The page of "PageNumber": invalid_page_number outside 1 to the page count, load_failed
  // before a load.
  ImportResult preparePage();
  // The prepared page into the database: load_failed without a prepared page, else the
  // script's answer.
  ImportResult import();

  struct Script {
    int pageCount = 0;
    OdImportScript import;
  };
  static const OdImportProperties& lastProperties();
  // A script without an import function makes every load fail.
  static void setScript(Script script);

 private:
  OdImportProperties m_properties;
  Script m_script;
  bool m_loaded = false;
  bool m_prepared = false;
};
using OdPdfImportPtr = OdSmartPtr<OdPdfImport>;

class OdDwfImportModule : public OdRxModule {
  ODRX_DECLARE_MEMBERS(OdDwfImportModule)
 public:
  OdDwfImportPtr create() { return OdDwfImport::createObject(); }
};
using OdDwfImportModulePtr = OdSmartPtr<OdDwfImportModule>;

class OdPdfImportModule : public OdRxModule {
  ODRX_DECLARE_MEMBERS(OdPdfImportModule)
 public:
  OdRxObjectPtr create() { return OdRxObjectPtr(OdPdfImport::createObject().get()); }
};
using OdPdfImportModulePtr = OdSmartPtr<OdPdfImportModule>;

// The colour-index palettes, 256 colour words with red in the low byte: one for a dark
// background (entry 0 black, 7 white) and one for a light background (entry 0 white, 7 black).
const uint32_t* odcmAcadDarkPalette();
const uint32_t* odcmAcadLightPalette();
