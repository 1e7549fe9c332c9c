#include "dwgbridge/sdk/OdDbImporters.h"

#include <array>

namespace {

OdImportProperties& LastDwf() {
  static OdImportProperties last;
  return last;
}

OdImportScript& DwfScript() {
  static OdImportScript script;
  return script;
}

OdImportProperties& LastPdf() {
  static OdImportProperties last;
  return last;
}

OdPdfImport::Script& PdfScript() {
  static OdPdfImport::Script script;
  return script;
}

// The 240 hue entries from 10 on: 24 hues in steps of 15 degrees, each at five brightness
// levels, full and half saturated; then six greys. The colour word has red in the low byte.
std::array<uint32_t, 256> MakePalette(bool dark) {
  std::array<uint32_t, 256> palette{};
  const auto word = [](double r, double g, double b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
           (static_cast<uint32_t>(b) << 16);
  };
  const uint32_t white = word(255, 255, 255);
  palette[0] = dark ? 0 : white;
  palette[1] = word(255, 0, 0);
  palette[2] = word(255, 255, 0);
  palette[3] = word(0, 255, 0);
  palette[4] = word(0, 255, 255);
  palette[5] = word(0, 0, 255);
  palette[6] = word(255, 0, 255);
  palette[7] = dark ? white : 0;
  palette[8] = word(128, 128, 128);
  palette[9] = word(192, 192, 192);
  const double levels[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  for (int hue = 0; hue < 24; ++hue) {
    const double angle = hue * 15.0;
    double rgb[3];
    for (int c = 0; c < 3; ++c) {
      // Distance of the hue from the channel's own hue (red 0, green 120, blue 240).
      double d = angle - c * 120.0;
      while (d > 180.0) d -= 360.0;
      while (d < -180.0) d += 360.0;
      if (d < 0) d = -d;
      rgb[c] = d <= 60.0 ? 1.0 : d >= 120.0 ? 0.0 : (120.0 - d) / 60.0;
    }
    for (int level = 0; level < 5; ++level) {
      const int index = 10 + hue * 10 + level * 2;
      const double v = 255.0 * levels[level];
      palette[index] = word(v * rgb[0], v * rgb[1], v * rgb[2]);
      palette[index + 1] =
          word(v * (0.5 + rgb[0] / 2), v * (0.5 + rgb[1] / 2), v * (0.5 + rgb[2] / 2));
    }
  }
  const int greys[6] = {0x33, 0x5B, 0x84, 0xAD, 0xD6, 0xFF};
  for (int i = 0; i < 6; ++i) palette[250 + i] = word(greys[i], greys[i], greys[i]);
  return palette;
}

}  // namespace

ODRX_DEFINE_MEMBERS(OdDwfImport, OdRxObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdPdfImport, OdRxObject, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdDwfImportModule, OdRxModule, 0, "", nullptr)
ODRX_DEFINE_MEMBERS(OdPdfImportModule, OdRxModule, 0, "", nullptr)

OdDbDatabase* OdRxVariant::getDatabase() const {
  if (m_kind != kDatabase) throw OdError(eInvalidInput, "not a database");
  return m_database;
}

OdString OdRxVariant::getString() const {
  if (m_kind != kString) throw OdError(eInvalidInput, "not a text");
  return m_text;
}

int32_t OdRxVariant::getInt32() const {
  if (m_kind != kInt32) throw OdError(eInvalidInput, "not a 32-bit integer");
  return m_int;
}

double OdRxVariant::getDouble() const {
  if (m_kind != kDouble) throw OdError(eInvalidInput, "not a double");
  return m_double;
}

bool OdRxVariant::getBool() const {
  if (m_kind != kBool) throw OdError(eInvalidInput, "not a bool");
  return m_bool;
}

void OdImportProperties::putAt(const std::string& name, const OdRxVariant& value) {
  for (auto& entry : m_entries) {
    if (entry.first == name) {
      entry.second = value;
      return;
    }
  }
  m_entries.emplace_back(name, value);
}

OdRxVariant OdImportProperties::getAt(const std::string& name) const {
  for (const auto& entry : m_entries)
    if (entry.first == name) return entry.second;
  return OdRxVariant();
}

OdDwfImport::ImportResult OdDwfImport::import() {
  const OdImportScript script = DwfScript();
  const int result = script ? script(m_properties) : fail;
  LastDwf() = m_properties;
  return static_cast<ImportResult>(result);
}

const OdImportProperties& OdDwfImport::lastProperties() { return LastDwf(); }

void OdDwfImport::setScript(OdImportScript script) { DwfScript() = std::move(script); }

OdPdfImport::ImportResult OdPdfImport::load() {
  LastPdf() = m_properties;
  m_script = PdfScript();
  m_loaded = static_cast<bool>(m_script.import);
  m_prepared = false;
  return m_loaded ? success : bad_file;
}

OdPdfImport::ImportResult OdPdfImport::preparePage() {
  LastPdf() = m_properties;
  if (!m_loaded) return load_failed;
  const OdRxVariant page = m_properties.getAt("PageNumber");
  const int number = page.kind() == OdRxVariant::kInt32 ? page.getInt32() : 1;
  if (number < 1 || number > m_script.pageCount) return invalid_page_number;
  m_prepared = true;
  return success;
}

OdPdfImport::ImportResult OdPdfImport::import() {
  LastPdf() = m_properties;
  if (!m_prepared) return load_failed;
  const int result = m_script.import(m_properties);
  LastPdf() = m_properties;
  return static_cast<ImportResult>(result);
}

const OdImportProperties& OdPdfImport::lastProperties() { return LastPdf(); }

void OdPdfImport::setScript(Script script) { PdfScript() = std::move(script); }

const uint32_t* odcmAcadDarkPalette() {
  static const std::array<uint32_t, 256> palette = MakePalette(true);
  return palette.data();
}

const uint32_t* odcmAcadLightPalette() {
  static const std::array<uint32_t, 256> palette = MakePalette(false);
  return palette.data();
}
