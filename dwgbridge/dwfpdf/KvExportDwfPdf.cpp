/*
 * Turns a kit database into a DWF or PDF file through export modules that the kit's linker loads
 * by name. The DWF path changes the active layout's plot settings, exports that one layout and
 * judges success by errors and by the application's warning flag. The PDF path lists the drawing's
 * layouts, picks pages from them by the caller's option and judges success by the exporter's
 * result code. Kit errors end inside the DWF export but pass through the PDF export to its caller.
 */
#include "dwgbridge/dwfpdf/KvExportDwfPdf.h"

#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/sdk/OdDwfExport.h"
#include "dwgbridge/sdk/OdPdfExport.h"
#include "dwgbridge/tables/CRelpceShxFile.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

// The module of the name as the class it must be: eNotThatKindOfClass for a module of another
// class, eFileNotFound when it cannot be loaded.
template <class Module>
OdSmartPtr<Module> LoadModule(const char* name) {
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(name), true);
  if (!module) throw OdError(eFileNotFound, name);
  return OdSmartPtr<Module>(module);
}

struct LayoutEntry {
  OdString name;
  OdDbObjectId block;
  bool model = false;
};

// The layouts of the drawing in the order of its layout dictionary.
std::vector<LayoutEntry> Layouts(OdDbDatabase* database) {
  std::vector<LayoutEntry> layouts;
  OdSmartPtr<OdDbDictionary> dictionary =
      OdDbDictionary::cast(database->getLayoutDictionaryId(false).openObject().get());
  // Without a dictionary the list stays empty, and the PDF export then runs with no layout name
  // and one default page.
  if (!dictionary) return layouts;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(it->getObject().get());
    if (!layout) continue;
    const OdDbObjectId block = layout->getBlockTableRecordId();
    layouts.push_back({layout->getLayoutName(), block, block == database->getModelSpaceId()});
  }
  return layouts;
}

// Looks only at the iterator's first position, with erased entities skipped, so a block whose
// entities are all erased counts as empty.
bool HasLiveEntity(const OdDbObjectId& blockId) {
  OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (!record) return false;
  OdDbObjectIteratorPtr it = record->newIterator(true, true);
  return !it->done();
}

}  // namespace

// The lookups all come before the first change, so a false return leaves the layout untouched.
// After a true return the new settings stay in the database. The database must not be null.
bool PrepareDwfPlotSettings(OdDbDatabase* database) {
  OdDbPlotSettingsValidator* validator = database->appServices() != nullptr
                                             ? database->appServices()->plotSettingsValidator()
                                             : nullptr;
  if (validator == nullptr) return false;
  OdSmartPtr<OdDbBlockTableRecord> record =
      OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
  if (!record) return false;
  OdSmartPtr<OdDbLayout> layout = OdDbLayout::cast(record->getLayoutId().openObject(true).get());
  if (!layout) return false;
  layout->setPrintLineweights(false);
  validator->refreshLists(layout.get());
  validator->setPlotType(layout.get(), OdDbPlotSettingsEnums::kExtents);
  return true;
}

bool ExportDwf::Export(OdDbDatabase* database, LPCTSTR path) {
  if (database == nullptr || path == nullptr || *path == 0) return false;
  try {
    CRelpceShxFile fonts(database);
    PrepareDwfPlotSettings(database);
    OdDwfExportPtr exporter = LoadModule<OdDwfExportModule>("TD_Dwf7Export")->create();
    DwfExportParams params;
    params.pDb = database;
    params.sDwfFileName = KvOdText::PathFromCString(path);
    params.xSize = 720000;
    params.ySize = 480000;
    params.format = 1;
    params.version = 600;
    params.background = 0;
    params.bExportInvisibleText = true;
    OdSmartPtr<OdDbBlockTableRecord> active =
        OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject().get());
    OdSmartPtr<OdDbLayout> layout =
        active ? OdDbLayout::cast(active->getLayoutId().openObject().get()) : nullptr;
    params.arPageData.push_back({layout ? layout->getLayoutName() : OdString()});
    // The flag belongs to the application object, so it is cleared right before the export; a true
    // left by earlier work would turn a good export into a false return.
    KvDwgApp().m_bWarning = false;
    exporter->exportDwf(params);
    return !KvDwgApp().m_bWarning;
  } catch (const OdError& e) {
    CString text;
    text.Format(_T("Error: %s"), KvOdText::ToCString(OdString(e.description())).GetString());
    OutputDebugString(text.GetString());
  }
  return false;
}

bool ExportPdf::Export(OdDbDatabase* database, KvPdfExportOption option,
                       const std::vector<CString>* layoutNames,
                       const std::vector<std::pair<int, int>>* pageSizes) {
  OdPdfExportPtr exporter = LoadModule<OdPdfExportModule>("TD_PdfExport")->create();
  option.switchD = 0;
  PDFExportParams params;
  params.database = database;
  params.version = 16;
  params.output = KvDwgApp().createFile(KvOdText::PathFromCString(option.outputPath), true);
  params.flags = 2u | (option.switchA ? 1u : 0u) | (option.switchC ? 4u : 0u) |
                 (option.switchB ? 8u : 0u) | (option.switchF ? 16u : 0u) |
                 (option.switchG ? 32u : 0u) | (option.switchI ? 128u : 0u) |
                 (option.switchE ? 2048u : 0u);
  params.title = KvOdText::FromCString(option.text4);
  params.author = KvOdText::FromCString(option.text1);
  params.subject = KvOdText::FromCString(option.text6);
  params.keywords = KvOdText::FromCString(option.text2);
  params.creator = KvOdText::FromCString(option.text3);
  params.producer = KvOdText::FromCString(option.text5);

  OdGsPageParams defaultPage(210, 297);
  // Both sizes must be positive or neither is used. The first is the height, so the option's
  // defaults 210 and 297 make a page 297 wide and 210 high.
  if (option.firstSize > 0 && option.secondSize > 0) {
    defaultPage.paperWidth = option.secondSize;
    defaultPage.paperHeight = option.firstSize;
  }
  const std::vector<LayoutEntry> layouts = Layouts(database);
  if (option.layouts != 1) {
    for (const LayoutEntry& layout : layouts) {
      if (!layout.model) continue;
      params.layouts.push_back(layout.name);
      break;
    }
  } else if (layoutNames != nullptr) {
    // The index p ties a name to its size pair: for names A, X, B with X unknown, the pages are A
    // with pair 0 and B with pair 2. A name given twice makes two pages.
    for (std::size_t p = 0; p < layoutNames->size(); ++p) {
      const CString& wanted = (*layoutNames)[p];
      const LayoutEntry* found = nullptr;
      for (const LayoutEntry& layout : layouts) {
        if (KvOdText::ToCString(layout.name).CompareNoCase(wanted) == 0) {
          found = &layout;
          break;
        }
      }
      // A name the drawing has no layout of is passed over, its size pair with it.
      if (found == nullptr) continue;
      params.layouts.push_back(found->name);
      OdGsPageParams page = defaultPage;
      // A pair with a size of zero or less falls back to 210 by 297, not to the default page; a
      // list that is null or too short gives the default page.
      if (pageSizes != nullptr && p < pageSizes->size()) {
        const std::pair<int, int>& size = (*pageSizes)[p];
        page = size.first > 0 && size.second > 0 ? OdGsPageParams(size.first, size.second)
                                                 : OdGsPageParams(210, 297);
      }
      params.pageParams.push_back(page);
    }
  } else {
    // Two passes put model space first whatever the dictionary order: Layout1, Model, Layout2
    // becomes Model, Layout1, Layout2. Model space goes out even when empty, a paper layout only
    // when it holds an entity.
    for (const LayoutEntry& layout : layouts) {
      if (layout.model) params.layouts.insert(params.layouts.begin(), layout.name);
    }
    for (const LayoutEntry& layout : layouts) {
      if (!layout.model && HasLiveEntity(layout.block)) params.layouts.push_back(layout.name);
    }
  }
  const std::size_t pages = params.layouts.empty() ? 1 : params.layouts.size();
  // Adds default pages where the branches above pushed none; the named branch already has one page
  // per layout, so its sizes stay.
  params.pageParams.resize(pages, defaultPage);

  const uint32_t result = exporter->exportPdf(params);
  // Drops this reference to the output stream before the result is examined, so success and
  // refusal release it alike.
  params.output = OdStreamBufPtr();
  if (result == 0) return true;
  m_strError.Format(_T("Error number : 0x%x. \n %s"), result,
                    KvOdText::ToCString(exporter->exportPdfErrorCode(result)).GetString());
  if (result == 0x10008) {
    m_strError += _T(
        "\nPlease enable Zoom to extents check box or\ndefine page parameters for layout in page "
        "setup dialog.");
  }
  return false;
}
