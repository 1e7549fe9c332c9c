// Numbers of enumerations from files: a number below, inside and beyond each enumeration's
// values, read from an ezdxf drawing whose group is set to it or stored as the file's reader
// stores it, gives the value it names, or the enumeration's default when it names none.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbHatch.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDbMline.h"
#include "dwgbridge/sdk/OdDbRasterImage.h"
#include "dwgbridge/sdk/OdEnumValue.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

// A hatch and a multiline, each with every group at a value it names.
const char* const kMakeScript = R"(import sys, ezdxf
doc = ezdxf.new("R2018")
msp = doc.modelspace()
h = msp.add_hatch()
h.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
msp.add_mline([(0, 0), (10, 0), (10, 5)])
doc.saveas(sys.argv[1])
)";

// The text with the value of the first group of the code after the subclass marker replaced;
// empty when there is none.
std::string WithGroup(const std::string& text, const std::string& marker, int code, int value) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != marker) ++i;
  // From the marker's value on, the lines come in pairs of a code and its value.
  for (i += 1; i + 1 < lines.size(); i += 2) {
    std::string codeText = lines[i];
    codeText.erase(0, codeText.find_first_not_of(' '));
    if (codeText != std::to_string(code)) continue;
    lines[i + 1] = std::to_string(value);
    std::string joined;
    for (const std::string& line : lines) joined += line + "\n";
    return joined;
  }
  return std::string();
}

template <class T>
OdSmartPtr<T> First(OdDbDatabase* db) {
  OdDbBlockTableRecordPtr ms(db->getModelSpaceId().safeOpenObject());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    if (T* found = T::cast(it->entity().get())) return OdSmartPtr<T>(found);
  return OdSmartPtr<T>();
}

// Numbers below, at both ends of, inside and beyond an enumeration running first to last.
std::vector<int> Numbers(int first, int last) {
  return {-32768, first - 1, first, (first + last) / 2, last, last + 1, 32767};
}

TEST(OdSdkEnumValue, NumbersOutsideAnEnumerationGiveItsDefault) {
  EXPECT_EQ(OdEnumValue(2, OdDbHatch::kNormal, OdDbHatch::kIgnore, OdDbHatch::kNormal),
            OdDbHatch::kIgnore);
  EXPECT_EQ(OdEnumValue(-(1LL << 40), Mline::kTop, Mline::kBottom, Mline::kZero), Mline::kZero);
  EXPECT_EQ(OdEnumValue(uint32_t{0xFFFFFFFF}, Mline::kTop, Mline::kBottom, Mline::kZero),
            Mline::kZero);
}

TEST(OdSdkEnumValue, TheReaderKeepsHatchStylesPatternTypesAndJustificationsInRange) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  kvtest::TempFolder folder("odsdk-enums");
  const std::string script = folder.Write("make.py", kMakeScript);
  const std::string path = folder.File("enums.dxf");
  kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'");
  const std::string drawing = kvtest::ReadFile(path);
  ASSERT_FALSE(drawing.empty());
  const struct {
    const char* marker;
    int code;
    int first, last, fallback;
    std::function<int(OdDbDatabase*)> read;
  } cases[] = {
      {"AcDbHatch", 75, 0, 2, OdDbHatch::kNormal,
       [](OdDbDatabase* db) { return static_cast<int>(First<OdDbHatch>(db)->hatchStyle()); }},
      {"AcDbHatch", 76, 0, 2, OdDbHatch::kPreDefined,
       [](OdDbDatabase* db) { return static_cast<int>(First<OdDbHatch>(db)->patternType()); }},
      {"AcDbMline", 70, 0, 2, Mline::kTop,
       [](OdDbDatabase* db) { return static_cast<int>(First<OdDbMline>(db)->justification()); }},
  };
  for (const auto& c : cases) {
    for (int number : Numbers(c.first, c.last)) {
      SCOPED_TRACE(std::string(c.marker) + " " + std::to_string(c.code) + " " +
                   std::to_string(number));
      const std::string text = WithGroup(drawing, c.marker, c.code, number);
      ASSERT_FALSE(text.empty());
      ExHostAppServices services;
      OdDbDatabasePtr db = services.createDatabase(false);
      db->readDxf(text.data(), text.size());
      const bool names = number >= c.first && number <= c.last;
      EXPECT_EQ(c.read(db.get()), names ? number : c.fallback);
    }
  }
}

// Numbers the field reader stores as the file gives them: the enumeration's accessors answer
// the value they name or the default.
TEST(OdSdkEnumValue, StoredNumbersOfPlotSettingsClipsAndMergeStylesAnswerInRange) {
  const struct {
    const char* what;
    int first, last, fallback;
    std::function<int(int16_t)> read;
  } cases[] = {
      {"plot paper units", 0, 2, OdDbPlotSettingsEnums::kInches,
       [](int16_t n) {
         OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
         s->setPaperUnits_(n);
         return static_cast<int>(s->plotPaperUnits());
       }},
      {"plot rotation", 0, 3, OdDbPlotSettingsEnums::k0degrees,
       [](int16_t n) {
         OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
         s->setRotation_(n);
         return static_cast<int>(s->plotRotation());
       }},
      {"plot type", 0, 5, OdDbPlotSettingsEnums::kLayout,
       [](int16_t n) {
         OdDbPlotSettingsPtr s = OdDbPlotSettings::createObject();
         s->setPlotType_(n);
         return static_cast<int>(s->plotType());
       }},
      {"clip boundary type", 0, 2, OdDbRasterImageEnums::kInvalid,
       [](int16_t n) {
         OdDbRasterImagePtr image = OdDbRasterImage::createObject();
         image->setClipBoundaryTypeCode(n);
         return static_cast<int>(image->clipBoundaryType());
       }},
      {"merge style", 0, 5, OdDb::kDrcIgnore,
       [](int16_t n) {
         OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
         dictionary->setMergeStyleValue(n);
         return static_cast<int>(dictionary->mergeStyle());
       }},
  };
  for (const auto& c : cases) {
    for (int number : Numbers(c.first, c.last)) {
      const bool names = number >= c.first && number <= c.last;
      EXPECT_EQ(c.read(static_cast<int16_t>(number)), names ? number : c.fallback)
          << c.what << " " << number;
    }
  }
}

}  // namespace
