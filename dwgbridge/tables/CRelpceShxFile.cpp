/*
 * Walks the text styles of a kit database and swaps each big font that cannot be supplied for a
 * default. All the work happens in the constructor; the object keeps no state afterwards, and a
 * null database is simply ignored.
 */
#include "dwgbridge/tables/CRelpceShxFile.h"

#include <map>
#include <string>

#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/values/KvFontFileName.h"
#include "dwgbridge/values/KvOdText.h"

namespace {
const char* const kDefaultBigFont = "gbcbig.shx";
}

CRelpceShxFile::CRelpceShxFile(OdDbDatabase* database) {
  if (database == nullptr) return;
  static const std::map<std::string, std::string> table = {{"hztxt.shx", kDefaultBigFont}};
  CKvDwg50App& app = KvDwgApp();
  const std::string folder = KvOdText::PathToUtf8(app.GetModuleFolder()) + "/Shx/";
  OdDbTextStyleTablePtr styles = database->getTextStyleTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr style = it->getRecord(OdDb::kForWrite);
    const std::string name = style->bigFontFileName().utf8();
    if (name.empty()) continue;
    const std::string lower = OdCodePage::asciiLower(name);
    std::string replacement;
    auto found = table.find(lower);
    if (found != table.end()) {
      replacement = found->second;
    } else if (KvIsBareFileName(lower) && app.accessFile(OdString(folder + lower), false)) {
      replacement = lower;
    } else {
      // A name that is no bare file name is never looked for outside the font folder.
      replacement = kDefaultBigFont;
    }
    // The comparison is with the lower-cased name, so a font found in the folder is not rewritten:
    // a style naming "ABC.SHX" keeps that spelling.
    if (replacement != lower) style->setBigFontFileName(OdString(replacement));
  }
}
