#include "cadapi/editor/QyEdJigGraphData.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
  ++m_generation;
  Collect(m_units, unit);
}

void QyEdJigSubGraphData::Clear() {
  ++m_generation;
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
  ++m_generation;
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

void QyEdJigGraphData::DrawLists(CDC* dc, const KvViewData& viewData) {
  const bool xorMode = m_drawMode != 0;
  m_dynInput->Draw(dc, xorMode, viewData);
  m_dynTrace->Draw(dc, xorMode, viewData);
  m_polarAxis->Draw(dc, xorMode, viewData);
  m_grid->Draw(dc, xorMode, viewData);
}

void QyEdJigGraphData::DrawAll(CDC* dc, const KvViewData& viewData) {
  DrawUnits(dc, 0);
  DrawLists(dc, viewData);
}

bool QyEdJigGraphData::ImageSource::SameSurface(const ImageSource& other) const {
  if (dc != other.dc || bitmap != other.bitmap || width != other.width || height != other.height ||
      viewHeight != other.viewHeight)
    return false;
  // Exactly the same transform: the pixels come from it.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (view.entry[r][c] != other.view.entry[r][c]) return false;
  return true;
}

QyEdJigGraphData::ImageSource QyEdJigGraphData::SourceOf(CDC* dc,
                                                         const KvViewData& viewData) const {
  ImageSource source;
  source.dc = dc;
  source.bitmap = dc->GetCurrentBitmap();
  source.width = dc->GetDeviceCaps(HORZRES);
  source.height = dc->GetDeviceCaps(VERTRES);
  source.view = viewData.GetMatLToW();
  std::vector<SpaceData::stuGraphUnit*> none;
  source.viewHeight = GraphUnitDraw(none, const_cast<KvViewData&>(viewData), nullptr).viewHeight;
  const uint64_t generations[5] = {m_generation, m_dynInput->Generation(), m_dynTrace->Generation(),
                                   m_polarAxis->Generation(), m_grid->Generation()};
  std::copy(std::begin(generations), std::end(generations), source.generations);
  return source;
}

void QyEdJigGraphData::Draw(CDC* dc) {
  const KvViewData* viewData = KvTempDisplayObjectNoBuffer::GetViewData();
  if (viewData == nullptr) return;
  // A dashed image depends on where the pen's pattern stands, which the DC carries: it is
  // always drawn.
  if (m_drawMode == 0 || m_dashPen || dc == nullptr || dc->GetCurrentBitmap() == nullptr) {
    DrawAll(dc, *viewData);
    return;
  }
  const ImageSource source = SourceOf(dc, *viewData);
  const bool sameSurface = m_imageKept && source.SameSurface(m_imageSource);
  const int previous = dc->SetROP2(R2_XORPEN);
  if (sameSurface && source.generations[0] == m_imageSource.generations[0])
    dc->MixLogged(m_entityImage, m_entityDx, m_entityDy);
  else
    DrawEntityImage(dc, sameSurface);
  if (sameSurface &&
      std::equal(source.generations + 1, source.generations + 5, m_imageSource.generations + 1)) {
    dc->MixLogged(m_listsImage);
  } else {
    m_listsImage.clear();
    dc->SetMixLog(&m_listsImage);
    DrawLists(dc, *viewData);
    dc->SetMixLog(nullptr);
  }
  dc->SetROP2(previous);
  m_imageSource = source;
  m_imageKept = true;
}

void QyEdJigGraphData::DrawEntityImage(CDC* dc, bool sameSurface) {
  const KvViewData* viewData = KvTempDisplayObjectNoBuffer::GetViewData();
  GraphUnitDraw draw(m_units, const_cast<KvViewData&>(*viewData), GetSpaceData());
  const CBitmap* bitmap = dc->GetCurrentBitmap();
  const GraphUnitDraw::LineOutline& kept = m_entityOutline;
  // Whether the kept outline's pixels, moved so, lie wholly on the bitmap.
  auto onBitmap = [&kept, bitmap](int dx, int dy) {
    return kept.left + int64_t{dx} >= 0 && kept.top + int64_t{dy} >= 0 &&
           kept.right + int64_t{dx} < bitmap->Width() &&
           kept.bottom + int64_t{dy} < bitmap->Height();
  };
  int dx = 0, dy = 0;
  // Moved, the kept image must still lie wholly on the bitmap: none of it was cut, nor may be.
  if (sameSurface && m_entityMovable && draw.IsLineOutlineMoved(kept, kShiftTolerance, dx, dy) &&
      onBitmap(dx, dy)) {
    dc->MixLogged(m_entityImage, dx, dy);
    m_entityDx = dx;
    m_entityDy = dy;
    return;
  }
  m_entityImage.clear();
  dc->SetMixLog(&m_entityImage);
  DrawUnits(dc, 0);
  dc->SetMixLog(nullptr);
  m_entityDx = m_entityDy = 0;
  m_entityMovable = draw.GetLineOutline(m_entityOutline) && !kept.ends.empty() && onBitmap(0, 0);
}

void QyEdJigGraphData::SectionDraw(CDC* dc) {
  if (m_sectionStart != kNoSection) DrawUnits(dc, m_sectionStart);
}

void QyEdJigGraphData::Clear() {
  ++m_generation;
  for (SpaceData::stuGraphUnit* unit : m_units) FreeGraphUnitNoPrvGraph(unit);
  m_units.clear();
  m_sectionStart = kNoSection;
  m_dynInput->Clear();
  m_dynTrace->Clear();
  m_polarAxis->Clear();
  m_grid->Clear();
}
