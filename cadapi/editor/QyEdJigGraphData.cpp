#include "cadapi/editor/QyEdJigGraphData.h"

#ifndef KV_SERVER_FAMILY
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/view/KvViewData.h"

namespace {

// Each unit is drawn as a chain of its own.
void DrawList(std::vector<SpaceData::stuGraphUnit*> units, CDC* dc, bool xorMode, bool dash,
              const KvViewData& viewData, SpaceData* space) {
  if (units.empty() || dc == nullptr) return;
  GraphUnitDraw draw(units, const_cast<KvViewData&>(viewData), space);
  if (xorMode)
    draw.XorDraw(dc, dash, 0);
  else
    draw.NormalCDCDraw(dc, dash, 0, 0, 0);
}

void Collect(std::vector<SpaceData::stuGraphUnit*>& units, SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) return;
  // The list is the caller's alone: no query chain runs through these units.
  unit->resultNext = nullptr;
  units.push_back(unit);
}

}  // namespace

QyEdJigSubGraphData::QyEdJigSubGraphData(void* displayHandle) : GraphUnitOpt(displayHandle, false) {
  SetBuildBuffers(true);
}

QyEdJigSubGraphData::~QyEdJigSubGraphData() { Clear(); }

void QyEdJigSubGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  Collect(m_units, unit);
}

void QyEdJigSubGraphData::Clear() {
  for (SpaceData::stuGraphUnit* unit : m_units) FreeGraphUnitNoPrvGraph(unit);
  m_units.clear();
  m_count1 = m_count2 = 0;
}

void QyEdJigSubGraphData::Draw(CDC* dc, bool xorMode, const KvViewData& viewData) {
  DrawList(m_units, dc, xorMode, false, viewData, GetSpaceData());
}

QyEdJigGraphData::QyEdJigGraphData(void* displayHandle, int32_t drawMode)
    : GraphUnitOpt(displayHandle, false),
      KvTempDisplayObjectNoBuffer(displayHandle),
      m_drawMode(drawMode),
      m_dynInput(new QyEdJigDynInputGraphData(displayHandle)),
      m_dynTrace(new QyEdJigDynTraceGraphData(displayHandle)),
      m_polarAxis(new QyEdJigPolarAxisTraceGraphData(displayHandle)),
      m_grid(new QyEdJigGridTraceGraphData(displayHandle)) {
  SetBuildBuffers(true);
}

QyEdJigGraphData::~QyEdJigGraphData() {
  Clear();
  delete m_grid;
  delete m_polarAxis;
  delete m_dynTrace;
  delete m_dynInput;
}

void QyEdJigGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) return;
  if (m_sectionStart == kNoSection) m_sectionStart = m_units.size();
  Collect(m_units, unit);
}

void QyEdJigGraphData::DrawUnits(CDC* dc, size_t from) {
  const KvViewData* viewData = KvTempDisplayObjectNoBuffer::GetViewData();
  if (viewData == nullptr || from >= m_units.size()) return;
  DrawList(std::vector<SpaceData::stuGraphUnit*>(m_units.begin() + static_cast<ptrdiff_t>(from),
                                                 m_units.end()),
           dc, m_drawMode != 0, m_dashPen, *viewData, GetSpaceData());
}

void QyEdJigGraphData::Draw(CDC* dc) {
  DrawUnits(dc, 0);
  const KvViewData* viewData = KvTempDisplayObjectNoBuffer::GetViewData();
  if (viewData == nullptr) return;
  const bool xorMode = m_drawMode != 0;
  m_dynInput->Draw(dc, xorMode, *viewData);
  m_dynTrace->Draw(dc, xorMode, *viewData);
  m_polarAxis->Draw(dc, xorMode, *viewData);
  m_grid->Draw(dc, xorMode, *viewData);
}

void QyEdJigGraphData::SectionDraw(CDC* dc) {
  if (m_sectionStart != kNoSection) DrawUnits(dc, m_sectionStart);
}

void QyEdJigGraphData::Clear() {
  for (SpaceData::stuGraphUnit* unit : m_units) FreeGraphUnitNoPrvGraph(unit);
  m_units.clear();
  m_sectionStart = kNoSection;
  m_dynInput->Clear();
  m_dynTrace->Clear();
  m_polarAxis->Clear();
  m_grid->Clear();
}
#endif
