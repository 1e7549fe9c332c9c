// The fixed order in which a conversion runs its steps, and the view step after a read.
#include <cmath>
#include <string>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "dwgbridge/converter/KvEntityData.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/converter/KvOptLastReplaceId.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/dictionaries/KvOptObjectsDictionary.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/tables/KvOptBlockTable.h"
#include "dwgbridge/tables/KvOptDimStyleTable.h"
#include "dwgbridge/tables/KvOptLayerTable.h"
#include "dwgbridge/tables/KvOptLineTypeTable.h"
#include "dwgbridge/tables/KvOptRegAppTable.h"
#include "dwgbridge/tables/KvOptSysVar.h"
#include "dwgbridge/tables/KvOptTextStyleTable.h"
#include "dwgbridge/tables/KvOptViewportTable.h"
#include "dwgbridge/tables/KvTmpAdjustTextStyle.h"
#include "dwgbridge/values/KvConversionGuards.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvOpenQy.h"
#include "dwgbridge/values/KvViewCenter.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/Debug.h"

namespace {

CString Text(const char* utf8) { return KvOdText::ToCString(OdString(utf8)); }

// A converter lives only for its step: it is built on the conversion, run once and destroyed on
// return. What a later step needs must therefore be kept in the KvOptDatabase or in one of the two
// databases.
template <class Converter>
bool RunOd2Qy(KvOptDatabase* converter) {
  Converter step(converter);
  return step.Od2Qy();
}

template <class Converter>
bool RunQy2Od(KvOptDatabase* converter) {
  Converter step(converter);
  return step.Qy2Od();
}

bool LinetypesOd2Qy(KvOptDatabase* converter) { return RunOd2Qy<KvOptLineTypeTable>(converter); }

bool LinetypesQy2Od(KvOptDatabase* converter) { return RunQy2Od<KvOptLineTypeTable>(converter); }

bool LayersOd2Qy(KvOptDatabase* converter) { return RunOd2Qy<KvOptLayerTable>(converter); }

bool LayersQy2Od(KvOptDatabase* converter) { return RunQy2Od<KvOptLayerTable>(converter); }

bool DimStylesOd2Qy(KvOptDatabase* converter) { return RunOd2Qy<KvOptDimStyleTable>(converter); }

bool DimStylesQy2Od(KvOptDatabase* converter) { return RunQy2Od<KvOptDimStyleTable>(converter); }

// Keeps a view from having no extent. The sign is ignored in the test but not restored: 0.0005 and
// -0.0005 both give 0.001, while -5 passes as it is, so a caller with a difference of coordinates
// takes its absolute value first.
double AtLeastTiny(double value) { return std::fabs(value) <= 0.001 ? 0.001 : value; }

// Gives the view that shows a layout (a viewport entity or a view record) its size and
// centre; false when it does not open as either.
bool SetView(const QyDbObjectId& id, double width, double height, const QyGePoint2d& center,
             const double* twist) {
  QyDbObject* object = nullptr;
  if (id.isNull() || Kv::qydbOpenQyDbObject(object, id, QyDb::kForWrite) != Qycore::eOk ||
      object == nullptr) {
    return false;
  }
  bool done = true;
  if (auto* viewport = QyDbViewport::cast(object)) {
    // A null twist means that the view keeps the one it has; the fit to the extents in
    // updateCurrentView relies on this.
    if (twist != nullptr) viewport->setTwistAngle(*twist);
    viewport->setWidth(width);
    viewport->setHeight(height);
    // Size and view height get the same number, so the viewport shows its contents at a scale of
    // one.
    viewport->setViewHeight(height);
    viewport->setViewCenter(center);
  } else if (auto* record = QyDbAbstractViewTableRecord::cast(object)) {
    if (twist != nullptr) record->setViewTwist(*twist);
    record->setWidth(width);
    record->setHeight(height);
    record->setCenterPoint(center);
  } else {
    done = false;
  }
  // The object was opened for write above and is closed here on every path, also when it was
  // neither kind of view.
  object->close();
  return done;
}

// The view that shows the current layout.
QyDbObjectId CurrentViewportId(QyDbDatabase* qyDb) {
  return QyDbLayoutImp::GetActiveViewportId(qyDb->imp()->SysVar().GetCurLayoutId());
}

}  // namespace

// A step the filter refuses counts as failed, not as skipped. Most callers return on false, so
// refusing a table ends the whole conversion there; the reference and deferred steps are the
// exceptions, because their callers drop the result.
bool KvOptDatabase::runStep(Step step, const std::function<bool()>& body) {
  if (m_stepFilter && !m_stepFilter(step)) return false;
  return body();
}

// The sink, when set, takes the text alone and the document is not told. Without a sink the text
// goes to the document's information face, and without a document or a face it is dropped, so a
// conversion can run with no user interface.
void KvOptDatabase::setTip(const CString& text) const {
  if (m_tipSink) {
    m_tipSink(text);
    return;
  }
  if (m_document == nullptr) return;
  if (CInformationFace* face = m_document->GetInformationFace()) {
    face->SetTipInfo(KvOdText::ToUtf8(static_cast<LPCTSTR>(text)).c_str());
    face->Notify();
  }
}

// The frame around the entity step of a read. It holds the block table open for the whole walk and
// publishes the table and the walker in m_openBlockTable and m_entityWalker, which are valid only
// while the walk runs. False means that the table did not open, the walk failed or the kit threw
// an OdError.
bool KvOptDatabase::walkEntities(
    const std::function<bool(KvOptBlockTableRecordEntity&, ProtocolExtension&)>& walk) {
  QyDbSymbolTable* table = nullptr;
  if (m_qyDb->getBlockTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr) {
    return false;
  }
  m_openBlockTable = static_cast<QyDbBlockTable*>(table);
  bool ok = true;
  {
    // The inner scope ends the walker and the registry before the block table is closed.
    KvOptBlockTableRecordEntity walker(this);
    m_entityWalker = &walker;
    ProtocolExtension registry;
    // Registering the creators stands inside the try as well, so a kit error there ends like one
    // in the walk: its text goes to the debug output and to m_errorText, and the result is false.
    try {
      CEntityCreators::create(registry, this);
      ok = walk(walker, registry);
    } catch (const OdError& error) {
      std::string text = std::string("dwg文件异常: ") + error.description() + " \n";
      WinDebugWrite(text);
      m_errorText = KvOdText::ToCString(OdString(text));
      ok = false;
    }
    // Also reached after a kit error, so what was left unconverted up to then is still reported.
    // It needs the walker, hence its place before the pointer is cleared.
    walker.reportUnconverted();
    CEntityCreators::destroy(registry);
    m_entityWalker = nullptr;
  }
  m_openBlockTable->close();
  m_openBlockTable = nullptr;
  return ok;
}

// m_keptQy and m_keptOd run in parallel: index i names the same block record on both sides, so the
// two lists must be filled and cleared together. The first record that fails stops the loop; the
// entities converted before it stay in the database.
bool KvOptDatabase::Od2QyEntities() {
  return walkEntities([&](KvOptBlockTableRecordEntity& walker, ProtocolExtension& registry) {
    bool ok = true;
    for (std::size_t i = 0; ok && i < m_keptQy.size(); ++i) {
      ok = walker.Od2Qy(m_keptQy[i], m_keptOd[i].get(), registry.m_pRegistry);
    }
    return ok;
  });
}

// Runs a read from the drawing into the QyDb database: properties and handle limit first, then
// tables, entities, references, deferred ids, system variables and finally the view. Each of these
// builds on the ones before it. False comes back at the first required step that fails, and what
// was converted until then is not taken back.
bool KvOptDatabase::Od2Qy(VisitedDrawings& visited, uint32_t flags) {
  (void)visited;  // handed to the reference loader (desktop family)
  QyDbDatabaseImp* qyImp = m_qyDb->imp();
#ifndef KV_SERVER_FAMILY
  // The drawing's summary texts replace the database's (the server's database keeps none).
  const OdDbDatabaseSummaryInfo& summary = m_odDb->summaryInfo();
  m_qyDb->setTitle(KvOdText::ToCString(summary.title).GetString());
  m_qyDb->setSubject(KvOdText::ToCString(summary.subject).GetString());
  m_qyDb->setAuthor(KvOdText::ToCString(summary.author).GetString());
  m_qyDb->setKeywords(KvOdText::ToCString(summary.keywords).GetString());
  qyImp->setComments(KvOdText::ToCString(summary.comments).GetString());
#endif
  // The drawing's custom properties replace the database's, in the drawing's order.
  qyImp->clearCustomSummaryInfo();
  for (const auto& pair : m_odDb->customSummaryInfo()) {
    qyImp->addCustomSummaryInfo(KvOdText::ToCString(pair.first).GetString(),
                                KvOdText::ToCString(pair.second).GetString());
  }
  setReadFlags(flags);
  if (m_keepHandles) {
    // An object whose handle the QyDb database holds already is given the database's next
    // handle. Below the drawing's handle seed that is the handle of an object still to come,
    // which then loses its own in turn, and so on for the rest of the drawing: the next handle
    // starts above every handle of the drawing.
    const uint64_t seed = m_odDb->handseed().value();
    // The 64-bit seed is handed over in two halves: 0x100000002A gives low 0x2A and high 0x10.
    uint32_t low = static_cast<uint32_t>(seed);
    uint32_t high = static_cast<uint32_t>(seed >> 32);
    qyImp->SetCurrentMaxHandle(low, high);
  }
  // Held until this method returns, so the guards span every step below, early returns included.
  KvConversionGuards guards(m_qyDb);

  // Works on the drawing itself and so comes before the tables: the blocks it makes must be there
  // when the block table step reads the drawing.
  if ((flags & kReadRecomputeDimBlocks) != 0) recomputeMissingDimBlocks();
  if (!tablesOd2Qy(flags)) return false;
  setTip(Text("正在进行数据转换<实体>... ...."));
  if (!runStep(Step::kEntities, [&] { return Od2QyEntities(); })) return false;
  setTip(Text("正在进行数据转换<外部参照>... ...."));
  // Loading the drawings a read refers to fails nothing.
  runStep(Step::kXRefs, [&] {
#ifndef KV_SERVER_FAMILY
    if ((flags & kReadXRefs) != 0) loadXRefs(visited);
#endif
    return true;
  });
  // Has to follow the entity step, which walks the kept records, and to precede updateCurrentView,
  // which opens paper space records for write on its own.
  closeKeptRecords();
  if (!deferredAndSysVarsOd2Qy()) return false;
  // Comes last because it needs finished data: the current layout from the system variables and,
  // for a fit, the extents of the converted entities.
  updateCurrentView();
  return true;
}

// The order follows the references between the tables of a drawing: a linetype can name a text
// style, a layer names its linetype, and a dimension style names a text style and arrow blocks.
// Moving a table ahead of one it refers to would leave it looking for records that do not exist
// yet.
bool KvOptDatabase::tablesOd2Qy(uint32_t flags) {
  setTip(Text("正在进行数据转换<应用程序表>... ...."));
  // With its flag off the step does nothing and reports success, so the read goes on. The filter
  // is asked first all the same.
  if (!runStep(Step::kRegApps,
               [&] { return (flags & kReadRegApps) == 0 || RunOd2Qy<KvOptRegAppTable>(this); })) {
    return false;
  }
  setTip(Text("正在进行数据转换<文字风格表>... ...."));
  if (!runStep(Step::kTextStyles, [&] { return RunOd2Qy<KvOptTextStyleTable>(this); })) {
    return false;
  }
  setTip(Text("正在进行数据转换<线型风格表>... ...."));
  if (!runStep(Step::kLinetypes, [&] { return LinetypesOd2Qy(this); })) return false;
  setTip(Text("正在进行数据转换<层表>... ...."));
  if (!runStep(Step::kLayers, [&] { return LayersOd2Qy(this); })) return false;
  setTip(Text("正在进行数据转换<块表记录>... ...."));
  if (!runStep(Step::kBlockTable, [&] { return RunOd2Qy<KvOptBlockTable>(this); })) {
    return false;
  }
  setTip(Text("正在进行数据转换<标注样式风格表>... ...."));
  if (!runStep(Step::kDimStyles, [&] { return DimStylesOd2Qy(this); })) return false;
  setTip(Text("正在进行数据转换<视口对象>... ...."));
  if (!runStep(Step::kViewports, [&] { return RunOd2Qy<KvOptViewportTable>(this); })) {
    return false;
  }
  setTip(Text("正在进行数据转换<字典>... ...."));
  // Optional in the same way as the registered applications: a cleared flag is a success without
  // work.
  if (!runStep(Step::kNamedObjects, [&] {
        return (flags & kReadNamedObjects) == 0 || RunOd2Qy<KvOptObjectsDictionary>(this);
      })) {
    return false;
  }
  return true;
}

// The replacements wait for the tables, dictionaries and entities, since only then can both ends
// of a reference exist. Their step's result is dropped, so a filter that refuses it leaves the ids
// as they are without failing the read; only the system variables decide the return value.
bool KvOptDatabase::deferredAndSysVarsOd2Qy() {
  runStep(Step::kDeferred, [&] {
    m_lastReplaceId->ReplaceGroupIds();
    m_lastReplaceId->ReplaceViewportClipIds();
    m_lastReplaceId->ReplaceCustomEntityData();
    m_lastReplaceId->ReplaceObjectReferences();
    return true;
  });
  if (!runStep(Step::kSysVars, [&] {
        KvOptSysVar variables(this, &m_qyDb->imp()->SysVar());
        return variables.Od2Qy();
      })) {
    return false;
  }
  return true;
}

// Prefers the view stored in the drawing's *Active record and falls back to a fit around the
// current layout's block. The paper viewports are completed in either case.
void KvOptDatabase::updateCurrentView() {
  KvDabebaseSystemVariable& variables = m_qyDb->imp()->SysVar();
  QyDbObjectId currentBlock;
  if (auto* layout = KvOpenQy<QyDbLayout>(variables.GetCurLayoutId(), QyDb::kForRead)) {
    currentBlock = layout->getBlockTableRecordId();
    layout->close();
  }
  if (!updateViewFromActive()) {
    const QyDbObjectId viewportId = CurrentViewportId(m_qyDb);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Extents of x 10 to 110 and y 0 to 50 give a view 100 wide and 50 high, centred on (60, 25).
    // A single point has no extent and gets 0.001 each way. When no bound is found the view stays
    // untouched.
    if (Kv::GetQyDbDatabaseBound(m_qyDb, minX, minY, maxX, maxY, currentBlock)) {
      SetView(viewportId, AtLeastTiny(std::fabs(maxX - minX)), AtLeastTiny(std::fabs(maxY - minY)),
              QyGePoint2d((maxX - minX) * 0.5 + minX, (maxY - minY) * 0.5 + minY), nullptr);
    }
  }
  addMissingPaperViewports();
}

// Carries the *Active record over to the view of the current layout, the UCS and the grid
// variables. True says only that the record was found: should SetView have nothing to set, the
// caller still makes no fit.
bool KvOptDatabase::updateViewFromActive() {
  KvDabebaseSystemVariable& variables = m_qyDb->imp()->SysVar();
  QyDbViewportTableRecord* active = nullptr;
  if (auto* table = KvOpenQy<QyDbViewportTable>(m_qyDb->imp()->viewportTableId(), QyDb::kForRead)) {
    if (table->getAt(_T("*Active"), active, QyDb::kForRead) != Qycore::eOk) active = nullptr;
    // Closing the table does not close the record taken from it; that one stays open for read
    // until its values are copied.
    table->close();
  }
  const QyDbObjectId viewportId = CurrentViewportId(m_qyDb);
  if (active != nullptr) {
    const double twist = active->viewTwist();
    // The stored centre is not copied directly but goes through ConvertViewCenterDcs with the
    // direction, twist, target and elevation of the record. The twist is passed on too, unlike in
    // the fit to the extents.
    SetView(viewportId, AtLeastTiny(active->width()), AtLeastTiny(active->height()),
            ConvertViewCenterDcs(active->centerPoint(), active->viewDirection(), twist,
                                 active->target(), active->elevation()),
            &twist);
    QyGePoint3d origin;
    QyGeVector3d xAxis, yAxis;
    if (active->getUcs(origin, xAxis, yAxis) == Qycore::eOk) {
      QyGeMatrix3d ucs;
      ucs.setCoordSystem(origin, xAxis, yAxis, QyGeVector3d::kZAxis);
      m_qyDb->imp()->setUcsMatrix(ucs);
    }
    // GRIDMODE is stored as an integer and SNAPUNIT as a point with z 0, the forms in which
    // writeActiveViewport reads them back on a save.
    variables.SetSysVar(_T("GRIDMODE"), static_cast<int32_t>(active->gridEnabled() ? 1 : 0), true);
    const QyGePoint2d grid = active->gridIncrements();
    variables.SetSysVar(_T("SNAPUNIT"), QyGePoint3d(grid.x, grid.y, 0), true);
    active->close();
    return true;
  }
  return false;
}

void KvOptDatabase::addMissingPaperViewports() {
  // Paper layouts without a viewport get two: the layout's own view and one onto the model.
  const QyDbObjectId modelSpace = m_qyDb->modelSpace();
  if (modelSpace.isNull()) return;
  QyDbDictionary* layouts = nullptr;
  if (m_qyDb->getLayoutDictionary(layouts, QyDb::kForRead) != Qycore::eOk || layouts == nullptr) {
    return;
  }
  // The ids are collected first so that the dictionary is closed again before any layout or block
  // is opened.
  std::vector<QyDbObjectId> layoutIds;
  QyDbDictionaryIterator* it = layouts->newIterator();
  for (; it != nullptr && !it->done(); it->next()) layoutIds.push_back(it->objectId());
  delete it;
  layouts->close();
  QyGePoint2d viewCenter(0, 0);
  double viewHeight = 1;
  bool measured = false;
  for (const QyDbObjectId& layoutId : layoutIds) {
    auto* layout = KvOpenQy<QyDbLayout>(layoutId, QyDb::kForRead);
    if (layout == nullptr) continue;
    const bool model = layout->IsModelSpace();
    const QyDbObjectId blockId = layout->getBlockTableRecordId();
    layout->close();
    // Two tests keep model space out: the layout's own mark, and its block being the model space
    // block.
    if (model || blockId == modelSpace) continue;
    // Opened for write because viewports may be appended; each way out of the loop body from here
    // on closes it.
    auto* block = KvOpenQy<QyDbBlockTableRecord>(blockId, QyDb::kForWrite);
    if (block == nullptr) continue;
    bool hasViewport = false;
    QyDbBlockTableRecordIterator* entities = nullptr;
    block->newIterator(entities);
    // Stops at the first viewport. The entity just tested is closed in every round, the viewport
    // included.
    for (; entities != nullptr && !entities->done() && !hasViewport; entities->step()) {
      QyDbEntity* entity = nullptr;
      if (entities->getEntity(entity) != Qycore::eOk || entity == nullptr) continue;
      hasViewport = QyDbViewport::cast(entity) != nullptr;
      entity->close();
    }
    delete entities;
    if (hasViewport) {
      block->close();
      continue;
    }
    // The model is measured only once a layout turns out to need viewports, and one success serves
    // all the layouts after it. Without a bound the view keeps centre (0, 0) and height 1, and the
    // next such layout tries again.
    if (!measured) {
      double minX = 0, minY = 0, maxX = 1, maxY = 1;
      if (Kv::GetQyDbDatabaseBound(m_qyDb, minX, minY, maxX, maxY, modelSpace)) {
        measured = true;
        viewCenter = QyGePoint2d((minX + maxX) * 0.5, (minY + maxY) * 0.5);
        const double width = maxX - minX;
        const double height = maxY - minY;
        // Fits the model into the 297 by 210 viewport by its tighter side. A model of 594 by 210
        // has ratios 2 and 1, so the height becomes 420 and the full 594 shows across; one of 297
        // by 420 is bound by its height and also gets 420.
        viewHeight = width / 297 > height / 210 ? width * 210 / 297 : height;
      }
    }
    for (int i = 0; i < 2; ++i) {
      auto* viewport = new QyDbViewport();
      viewport->setHeight(210);
      viewport->setWidth(297);
      // Half of each size, so the viewport's lower left corner lies on the paper's origin.
      viewport->setCenterPoint(QyGePoint3d(148.5, 105, 0));
      viewport->setViewHeight(viewHeight);
      viewport->setViewCenter(viewCenter);
      viewport->setOn();
      // Until the append succeeds the viewport belongs to this loop and must be deleted here;
      // afterwards the database owns it and it is only closed.
      if (block->appendAcDbEntity(viewport) != Qycore::eOk) {
        delete viewport;
        continue;
      }
      // Marks the first of the two, which stands for the layout's own view; the second remains the
      // one onto the model.
      if (i == 0) viewport->setIsValid(false);
      viewport->close();
    }
    block->close();
  }
}

// Raises the drawing's handle counter by adding a point at a handle above the database's and
// erasing it again. It has to run before any step that creates objects in the drawing, or a handle
// given by the kit could meet one still to be written.
void KvOptDatabase::writeHandleSeed() {
  // Handles the kit gives new objects lie above every handle of the QyDb database.
  QyDbHandle next = m_qyDb->imp()->AllocHandle();
  // Added in 64 bits so that a carry reaches the high half: next handle 0x100 gives 0x11E, and low
  // 0xFFFFFFF0 with high 0 gives low 0xE with high 1.
  const uint64_t value = ((uint64_t{next.high()} << 32) | next.low()) + 30;
  QyDbHandle seed(static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
  TCHAR buffer[20] = {};
  seed.getIntoAsciiBuffer(buffer);
  OdDbEntityPtr point = OdRx::createObjectOf("OdDbPoint");
  point->setVisibility(OdDb::kInvisible);
  // The point gets no owner; it serves only to claim the handle, and the erase that follows keeps
  // it out of the drawing's contents.
  m_odDb->addOdDbObject(point.get(), OdDbObjectId(), OdDbHandle(KvOdText::ToUtf8(buffer)));
  point->erase();
}

bool KvOptDatabase::Qy2OdEntities() {
  // Declared first and therefore destroyed last: the text style adjustment is in force while all
  // the entities are written.
  KvTmpAdjustTextStyle adjust(this);
  KvOptBlockTableRecordEntity walker(this);
  ProtocolExtension registry;
  CEntityCreators::create(registry, this);
  bool ok = true;
  // The same parallel lists as on a read, walked the other way; the first failure ends the step,
  // yet the report and the clean-up of the registry still run.
  for (std::size_t i = 0; ok && i < m_keptQy.size(); ++i) {
    ok = walker.Qy2Od(m_keptQy[i], m_keptOd[i].get(), registry.m_pRegistry);
  }
  walker.reportUnconverted();
  CEntityCreators::destroy(registry);
  return ok;
}

// Runs a save from the QyDb database into the drawing. The handle counter is raised before
// anything is created, the tables come before the entities that refer to them, and the deferred
// ids, system variables and dimension texts close the run. A required step that fails ends it with
// false.
bool KvOptDatabase::Qy2Od() {
  writeHandleSeed();
  setWriting();
  if (!runStep(Step::kRegApps, [&] { return RunQy2Od<KvOptRegAppTable>(this); }) ||
      !runStep(Step::kTextStyles, [&] { return RunQy2Od<KvOptTextStyleTable>(this); }) ||
      !runStep(Step::kLinetypes, [&] { return LinetypesQy2Od(this); }) ||
      !runStep(Step::kLayers, [&] { return LayersQy2Od(this); })) {
    return false;
  }
  // Under the new layout save strategy the layouts make the paper spaces' records first.
  const bool layoutsFirst = m_newLayoutSaveStrategy;
  auto blocks = [&] {
    return runStep(Step::kBlockTable, [&] { return RunQy2Od<KvOptBlockTable>(this); });
  };
  auto dictionary = [&] {
    return runStep(Step::kNamedObjects, [&] { return RunQy2Od<KvOptObjectsDictionary>(this); });
  };
  // With the strategy on, the order is dictionary, dimension styles, viewports, blocks; with it
  // off, blocks and dictionary change places. Both must be done before the entities, which are
  // written into the kept block records.
  if (!(layoutsFirst ? dictionary() : blocks())) return false;
  if (!runStep(Step::kDimStyles, [&] { return DimStylesQy2Od(this); })) return false;
  // Changes the database's own *Active record, so it has to come before the step that writes the
  // viewport table to the drawing.
  writeActiveViewport();
  if (!runStep(Step::kViewports, [&] { return RunQy2Od<KvOptViewportTable>(this); })) {
    return false;
  }
  if (!(layoutsFirst ? blocks() : dictionary())) return false;
  // Extended data needs its application name registered in the drawing, so the name is there
  // before the first entity that may carry such data.
  m_odDb->newRegApp(OdString(KvEntityData::kTransparencyApp));
  if (!runStep(Step::kEntities, [&] { return Qy2OdEntities(); })) return false;
  closeKeptRecords();
  runStep(Step::kDeferred, [&] {
    m_lastReplaceId->ReplaceGroupIds();
    m_lastReplaceId->ReplaceViewportClipIds();
    m_lastReplaceId->ReplaceCustomEntityData();
    m_lastReplaceId->ReplaceObjectReferences();
    return true;
  });
  if (!runStep(Step::kSysVars, [&] {
        KvOptSysVar variables(this, &m_qyDb->imp()->SysVar());
        return variables.Qy2Od();
      })) {
    return false;
  }
  // Needs the dimensions in the drawing, so it comes after the entity step.
  adjustDimensionTexts();
  return true;
}

// Looks in the drawing for dimensions without a block of their own and has the kit draw one. It
// never fails the read: an error ends the whole search, not just one dimension, and those not
// reached stay as they were.
void KvOptDatabase::recomputeMissingDimBlocks() {
  try {
    OdSmartPtr<OdDbSymbolTable> blocks = m_odDb->getBlockTableId().safeOpenObject();
    for (const OdDbObjectId& recordId : blocks->recordIds()) {
      OdSmartPtr<OdDbBlockTableRecord> record = recordId.safeOpenObject();
      // Anonymous records are passed over, among them the *D blocks that hold the drawn form of a
      // dimension.
      if (record->isErased() || record->isAnonymous()) continue;
      for (const OdDbObjectId& entityId : record->entityIds()) {
        OdSmartPtr<OdDbObject> object = entityId.openObject();
        OdDbDimension* dimension = OdDbDimension::cast(object.get());
        // Only dimensions without a block are opened a second time, for the change; one that has
        // its block keeps the picture stored in the drawing.
        if (dimension == nullptr || !dimension->dimBlockId().isNull()) continue;
        OdSmartPtr<OdDbDimension>(entityId.safeOpenObject(true))->recomputeDimBlock(true);
      }
    }
  } catch (const OdError& error) {
    WinDebugWrite(std::string("recomputeDimBlock异常: ") + error.description() + " \n");
  } catch (const std::exception&) {
    WinDebugWrite("recomputeDimBlock异常 \n");
  }
}

// A dimension whose style scales it and names a text style of fixed height: the text height
// goes to the dimension as DIMTXT in unscaled units, so that the kit's layout of the text
// does not scale the fixed height a second time.
void KvOptDatabase::adjustDimensionTexts() {
  for (const OdDbObjectId& id : m_dimensionIds) {
    // The try stands inside the loop, so a dimension the kit refuses does not keep the others from
    // being adjusted.
    try {
      OdSmartPtr<OdDbObject> object = id.safeOpenObject(true);
      OdDbDimension* dimension = OdDbDimension::cast(object.get());
      if (dimension == nullptr || dimension->dimensionStyle().isNull()) continue;
      OdSmartPtr<OdDbDimStyleTableRecord> style = dimension->dimensionStyle().safeOpenObject();
      const double scale = style->dimscale();
      // At a scale of 1, within 1e-6, scaled and unscaled heights are equal and there is nothing
      // to correct; the same holds when no text style is named.
      if (std::fabs(scale - 1.0) <= 1e-6 || style->dimtxsty().isNull()) continue;
      OdSmartPtr<OdDbTextStyleTableRecord> text = style->dimtxsty().safeOpenObject(true);
      const double height = text->textSize();
      // Height 0 means that the text style leaves the height open, so DIMTXT already decides it.
      if (std::fabs(height) <= 1e-6) continue;
      // A fixed height in the text style overrides DIMTXT, so the style is set to 0 while the
      // dimension takes its value. With height 175 and scale 50 the dimension gets 3.5, which the
      // scale brings back to 175.
      text->setTextSize(0.0);
      dimension->setDimVarDouble(140, height / scale);
      text->setTextSize(height);
    } catch (const OdError&) {
      // A dimension the kit will not open or change keeps what it has.
    }
  }
}

// The counterpart of updateViewFromActive: fills the *Active record from the view on the model,
// the grid variables and the UCS. Without such a record nothing is done.
void KvOptDatabase::writeActiveViewport() {
  KvDabebaseSystemVariable& variables = m_qyDb->imp()->SysVar();
  QyDbObjectId sourceId;
  QyDbDictionary* layouts = nullptr;
  if (m_qyDb->getLayoutDictionary(layouts, QyDb::kForRead) == Qycore::eOk && layouts != nullptr) {
    QyDbObjectId modelLayout;
    layouts->getAt(QyDbDatabaseImp::kModelLayoutName, modelLayout);
    layouts->close();
    sourceId = QyDbLayoutImp::GetActiveViewportId(modelLayout);
  }
  // The model layout's view is wanted even when a paper layout is current; the current layout's
  // view is only the substitute when there is no such id.
  if (sourceId.isNull()) sourceId = CurrentViewportId(m_qyDb);
  auto* table = KvOpenQy<QyDbViewportTable>(m_qyDb->imp()->viewportTableId(), QyDb::kForRead);
  if (table == nullptr) return;
  QyDbViewportTableRecord* active = nullptr;
  if (table->getAt(_T("*Active"), active, QyDb::kForWrite) != Qycore::eOk) active = nullptr;
  // The record stays open for write beyond the table and is closed at the end of the method.
  table->close();
  if (active == nullptr) return;
  QyDbObject* source = nullptr;
  if (!sourceId.isNull() &&
      Kv::qydbOpenQyDbObject(source, sourceId, QyDb::kForRead) == Qycore::eOk &&
      source != nullptr) {
    if (auto* viewport = QyDbViewport::cast(source)) {
      active->setWidth(AtLeastTiny(viewport->width()));
      active->setHeight(AtLeastTiny(viewport->viewHeight()));
      active->setCenterPoint(viewport->viewCenter());
      active->setViewTwist(viewport->twistAngle());
    } else if (auto* record = QyDbAbstractViewTableRecord::cast(source)) {
      // The source can be the *Active record itself, which needs no copy of its own values.
      if (record != active) {
        active->setWidth(AtLeastTiny(record->width()));
        active->setHeight(AtLeastTiny(record->height()));
        active->setCenterPoint(record->centerPoint());
        active->setViewTwist(record->viewTwist());
      }
    }
    // Set for any source that opened. When none did, the record keeps both its view and its
    // target.
    active->setTarget(QyGePoint3d(0, 0, 0));
    source->close();
  }
  // A variable that is not there leaves the record's own setting. A SNAPUNIT of (10, 10, 0)
  // becomes grid increments of (10, 10); its z is not used.
  const resbuf* grid = variables.GetSysVar(_T("GRIDMODE"));
  if (grid != nullptr) active->setGridEnabled(grid->resval.rint != 0);
  const resbuf* snap = variables.GetSysVar(_T("SNAPUNIT"));
  if (snap != nullptr)
    active->setGridIncrements(QyGePoint2d(snap->resval.rpoint[0], snap->resval.rpoint[1]));
  QyGePoint3d origin;
  QyGeVector3d xAxis, yAxis, zAxis;
  m_qyDb->getUcsMatrix().getCoordSystem(origin, xAxis, yAxis, zAxis);
  // The record is given the origin and two axes only; the Z axis is fetched because getCoordSystem
  // returns all three.
  active->setUcs(origin, xAxis, yAxis);
  active->close();
}
