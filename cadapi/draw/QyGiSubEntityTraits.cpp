#include "cadapi/draw/QyGiSubEntityTraits.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/desktop/KvAnimationStatus.h"
#include "platform/win/KvFamily.h"

QYRX_DEFINE_MEMBERS(QyGiSubEntityTraits, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyGiSubEntityTraitsImp, QyGiSubEntityTraits, nullptr)

CDisplayParam::~CDisplayParam() = default;

namespace {
bool g_enableDrawOrder = false;
}  // namespace

namespace Kv {
bool IsEnableDrawOrder() { return g_enableDrawOrder; }
void SetEnableDrawOrder(bool on) { g_enableDrawOrder = on; }
}  // namespace Kv

namespace {

// The cells that stand for a layer that is on and not dimmed, when no layer is held.
const int32_t kLayerOn = 1;
const uint8_t kNoDimming = 0;

// While an animation runs outside its frame drawing, properties follow their layers directly.
bool FastMode() {
  // The server kernel runs no animation.
  if constexpr (kv::kServerFamily) {
    return false;
  } else {
    return KvAnimationStatus::Instance()->IsAnimation();
  }
}

uint32_t RgbOf(const QyCmColor& color) {
  return (uint32_t{color.red()} << 16) | (uint32_t{color.green()} << 8) | color.blue();
}

// The kernel's colour word: red, green, blue in the vertex byte order, then opaque.
KvPixel PixelOf(uint32_t rgb) {
  KvPixel pixel;
  pixel.bytes[0] = static_cast<uint8_t>(rgb >> 16);
  pixel.bytes[1] = static_cast<uint8_t>(rgb >> 8);
  pixel.bytes[2] = static_cast<uint8_t>(rgb);
  pixel.bytes[3] = 255;
  return pixel;
}

KvShxFilesManage* FontManager() { return KernelData::Instance().m_shxFilesManager.get(); }

int64_t FontId(const CString& name) {
  KvShxFilesManage* manager = FontManager();
  if (manager == nullptr || name.IsEmpty()) return kInvalidShxId;
  return manager->GetIdForShxFileName(KvStringA(CStringA(name).GetString()));
}

// The dashes of a simple pattern at the scale u; the most negative (the longest gap) of them.
double SimpleDashes(const std::vector<KvLinetypeElement>& elements, double u,
                    std::vector<double>& dashes) {
  double mostNegative = 0.0;
  // The desktop starts a pattern that opens with a gap at its first dash; the server keeps
  // the pattern in its stored order.
  const bool moveLeadingGap = !kv::kServerFamily;
  for (size_t i = 0; i < elements.size(); ++i) {
    const double length = elements[i].length * u;
    mostNegative = std::min(mostNegative, length);
    if (moveLeadingGap && i == 0 && length < 0.0) continue;
    dashes.push_back(length);
  }
  if (moveLeadingGap && !elements.empty() && elements[0].length * u < 0.0 &&
      std::fabs(elements[0].length * u) > 1e-7)
    dashes.push_back(elements[0].length * u);
  return mostNegative;
}

// The font and big font of a text or shape element, from its text style; a text without a big
// font takes the default one.
void SetElementFonts(const KvLinetypeElement& e, Kv::stuComplexLineTypeUnit& unit) {
  QyDbDirectRead styleRead(e.style);
  if (auto* style = QyDbTextStyleTableRecord::cast(styleRead.GetObjectW())) {
    TCHAR* face = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style->font(face, bold, italic, charset, pitch);
    CString faceName = face != nullptr ? face : _T("");
    if (face != nullptr) Kv::qyutDelString(face);
    const TCHAR* file = nullptr;
    const TCHAR* bigFile = nullptr;
    style->fileName(file);
    style->bigFontFileName(bigFile);
    const bool simplex = faceName.CompareNoCase(_T("SIMPLEX.SHX")) == 0 ||
                         faceName.CompareNoCase(_T("SIMPLEX")) == 0;
    unit.fontId = static_cast<uint64_t>(
        FontId(simplex ? faceName : CString(file != nullptr ? file : _T(""))));
    unit.bigFontId = static_cast<uint64_t>(FontId(bigFile != nullptr ? bigFile : _T("")));
  }
  if (e.kind == KvLinetypeElement::kText && unit.bigFontId == 0)
    unit.bigFontId =
        static_cast<uint64_t>(FontId(CString(KvShxFilesManage::GetDefTxtShx().c_str())));
}

}  // namespace

QyGiSubEntityTraitsImp::QyGiSubEntityTraitsImp(QyDbDatabase* database, void* displayHandle,
                                               double globalLinetypeScale)
    : m_display(displayHandle),
      m_globalLinetypeScale(
          std::fabs(globalLinetypeScale) <= KvBase::kDblEpsilon ? 1.0 : globalLinetypeScale),
      m_database(database) {
  m_color.setColorMethod(QyCmColor::kByColor);
  m_color.setRGB(255, 255, 255);
  const bool animationOnly = FastMode();
  if (database != nullptr && !animationOnly) {
    KvDabebaseSystemVariable& vars = database->imp()->SysVar();
    int mode = 0;
    if (vars.GetSysVar(KvDabebaseSystemVariable::kPDMODE, mode)) m_pointDisplayMode = mode;
    const resbuf* size = vars.GetSysVar(KvDabebaseSystemVariable::kPDSIZE);
    if (size != nullptr && size->restype == 5001) m_pointSize = size->resval.rreal;
  }
}

QyGiSubEntityTraitsImp::~QyGiSubEntityTraitsImp() { CloseLayer(); }

void QyGiSubEntityTraitsImp::CloseLayer() {
  if (m_layer == nullptr) return;
  QyDbLayerTableRecord* layer = m_layer;
  m_layer = nullptr;
  layer->close();
}

bool QyGiSubEntityTraitsImp::IsLayerZero(const QyDbObjectId& id) const {
  if (id.isNull()) return false;
  // Entities come in runs on one layer: the last answer is kept.
  if (id == m_zeroTestedLayer) return m_zeroTestedAnswer;
  QyDbDatabase* database = id.database();
  m_zeroTestedLayer = id;
  m_zeroTestedAnswer = database != nullptr && database->zeroLayerId() == id;
  return m_zeroTestedAnswer;
}

// --- Setters and getters ---

void QyGiSubEntityTraitsImp::setColor(unsigned short index) {
  QyCmColor wanted;
  wanted.setColorIndex(index);
  if (wanted.color() == m_color.color()) return;
  m_dirty = true;
  m_color.setColorIndex(index);
}

void QyGiSubEntityTraitsImp::setTrueColor(const QyCmColor& color) {
  if (color.color() == m_color.color()) return;
  m_color = color;
  m_dirty = true;
}

uint8_t QyGiSubEntityTraitsImp::LineSwitches() {
  const ArxData& data = ArxData::Get();
  return static_cast<uint8_t>((FastMode() ? 1 : 0) | (g_enableDrawOrder ? 2 : 0) |
                              (data.displayBlockOnClosedLayer ? 4 : 0) |
                              (data.worddrawBlockAttrib ? 8 : 0));
}

void QyGiSubEntityTraitsImp::setLayer(QyDbObjectId layerId) {
  if (!m_hasDatabase) return;
  // The layer held already: its cells follow its state, so the line property still holds
  // unless a process-wide switch it was made under has changed.
  if (!layerId.isNull() && m_layer != nullptr && m_layer->objectId() == layerId) {
    if (LineSwitches() != m_lineSwitches) m_dirty = true;
    return;
  }
  m_dirty = true;
  if (layerId.isNull()) {
    CloseLayer();
    return;
  }
  CloseLayer();
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, layerId, QyDb::kForRead, false) != Qycore::eOk ||
      object == nullptr)
    return;
  m_layer = QyDbLayerTableRecord::cast(object);
  if (m_layer == nullptr) object->close();
}

void QyGiSubEntityTraitsImp::setLineType(QyDbObjectId linetypeId) {
  if (!m_hasDatabase) return;
  if (linetypeId != m_linetypeId) m_linetypeId = linetypeId;
}

void QyGiSubEntityTraitsImp::setLineWeight(QyDb::LineWeight weight) {
  if (weight == m_lineWeight) return;
  m_lineWeight = weight;
  m_dirty = true;
}

void QyGiSubEntityTraitsImp::setLineTypeScale(double scale) {
  if (std::fabs(scale - m_entityLinetypeScale) <= KvBase::kDblEpsilon) return;
  m_entityLinetypeScale = scale;
}

void QyGiSubEntityTraitsImp::setVisibility(QyDb::Visibility visibility) {
  if (visibility == m_visibility) return;
  m_visibility = visibility;
  m_dirty = true;
}

unsigned short QyGiSubEntityTraitsImp::color() const {
  if (m_color.isByLayer()) return 256;
  if (m_color.isByBlock()) return 0;
  // The colour's own index: it looks the RGB up in the family's key order.
  return m_color.colorIndex();
}

QyDbObjectId QyGiSubEntityTraitsImp::layerId() const {
  return m_layer != nullptr ? m_layer->objectId() : QyDbObjectId();
}

void QyGiSubEntityTraitsImp::setEntityTraits(QyDbEntity* entity, bool withDrawOrder) {
  SetFromEntity(entity, true, withDrawOrder);
}

void QyGiSubEntityTraitsImp::SetFromEntity(QyDbEntity* entity, bool resolve, bool withDrawOrder) {
  if (entity == nullptr) return;
  // One read check for all the properties, read from the entity's own record.
  entity->assertReadEnabled();
  const QyDbEntityImp* imp = entity->entityImp();
  // An entity hidden on the displays draws as an invisible one, unchanged itself.
  const bool hidden = KvEntityDisplayDataControl::IsHiddenOnDisplay(entity->objectId());
  if (resolve && !hidden && HoldsPropertiesOf(*imp)) {
    if (withDrawOrder) setDrawOrder(entity->drawOrder());
    return;
  }
  setLayer(imp->m_layer);
  setLineType(imp->m_linetype);
  setLineWeight(imp->m_lineWeight);
  setTrueColor(imp->m_color);
  setLineTypeScale(imp->m_linetypeScale);
  setVisibility(hidden ? QyDb::kInvisible : imp->m_visibility);
  // The mark lives in extended data, which most entities do not carry.
  setShowLineWeight(!imp->m_xdata.empty() && entity->isAlwaysShowLineWeight());
  if (resolve) ResolveTraits();
  if (withDrawOrder) setDrawOrder(entity->drawOrder());
}

bool QyGiSubEntityTraitsImp::HoldsPropertiesOf(const QyDbEntityImp& imp) const {
  // Every setter below would leave its value as it is...
  if (!m_hasDatabase || m_layer == nullptr || imp.m_layer.isNull()) return false;
  if (!(imp.m_linetype == m_linetypeId) || imp.m_lineWeight != m_lineWeight ||
      imp.m_visibility != m_visibility || imp.m_color.color() != m_color.color() ||
      std::fabs(imp.m_linetypeScale - m_entityLinetypeScale) > KvBase::kDblEpsilon)
    return false;
  if (!imp.m_xdata.empty() || m_param.showLineWeight != 0) return false;
  if (LineSwitches() != m_lineSwitches) return false;
  const QyDbObjectId heldLayer = m_layer->objectId();
  if (!(heldLayer == imp.m_layer)) return false;
  // ...and the linetype would resolve, as last time, to no pattern and the same linetype.
  if (!m_patternlessValid || !m_param.dashes.empty() || !m_param.complexDashes.empty() ||
      m_param.largestGap != 0.0 || m_param.largestElementGap != 0.0 ||
      m_param.lineTypeSpace != 0.0 || !(m_param.resolvedLinetypeId == m_patternlessResolved))
    return false;
  const PatternlessKey& key = m_patternlessKey;
  if (!(key.linetype == m_linetypeId) || !(key.layer == heldLayer) ||
      !(key.layerLinetype == m_layer->layerImp()->linetype()) ||
      key.hasParent != (m_parent != nullptr))
    return false;
  return m_parent == nullptr || (key.parentNested == m_parent->nestedLinetypeId &&
                                 key.parentResolved == m_parent->resolvedLinetypeId);
}

// --- Draw order ---

void QyGiSubEntityTraitsImp::setDrawOrder(int order) {
  const int64_t v = int64_t{order} + 10000;
  if (m_parent == nullptr) {
    m_param.packedDrawOrder = (static_cast<uint64_t>(static_cast<uint32_t>(v)) << 32) | 0xFFFFFFFFu;
  } else {
    const uint64_t start = m_parent->packedDrawOrder;
    uint32_t low = static_cast<uint32_t>(start);
    if (low == 0xFFFFFFFFu) low = 0;
    const uint32_t lane = v <= 0 ? 1u : static_cast<uint32_t>(std::min<int64_t>(v, 0xFFFF));
    if ((low & 0xFFFF0000u) == 0)
      low |= lane << 16;
    else if ((low & 0xFFFFu) == 0)
      low |= lane;
    m_param.packedDrawOrder = (start & 0xFFFFFFFF00000000ull) | low;
  }
  m_param.drawOrder = static_cast<Kv::DrawOrder>(m_param.packedDrawOrder >> 32);
}

// --- The kernel line property ---

void QyGiSubEntityTraitsImp::UpdateLineGraphProperty() {
  if (m_dirty || m_param.lineProperty == nullptr) {
    m_dirty = false;
    m_lineSwitches = LineSwitches();
    const bool fast = FastMode();
    QyDbLayerTableRecordImp* layer = m_layer != nullptr ? m_layer->layerImp() : nullptr;
    const QyDbObjectId ownLayerId = layerId();
    const bool ownLayerZero = IsLayerZero(ownLayerId);
    Kv::stuLineGraphProperty p;
    p.layer = ownLayerId.record();
    p.visible = m_visibility == 0 ? 1 : 0;
    p.layerOnCell = layer != nullptr ? layer->onCell() : &kLayerOn;
    p.dimmingCell = layer != nullptr ? layer->dimmingCell() : &kNoDimming;

    const CDisplayParam* parent = m_parent;
    const Kv::stuLineGraphProperty* parentProperty =
        parent != nullptr ? parent->lineProperty : nullptr;
    if (parent != nullptr) {
      if (parent->layerOnCell != nullptr) {
        bool take = false;
        if (!ArxData::Get().displayBlockOnClosedLayer)
          take = !IsLayerZero(parent->layerId) || layer == nullptr;
        else
          take = ArxData::Get().worddrawBlockAttrib && (ownLayerZero || layer == nullptr);
        if (take) p.layerOnCell = parent->layerOnCell;
      }
      if (parent->layerDimmingCell != nullptr) p.dimmingCell = parent->layerDimmingCell;
      p.visible = static_cast<uint8_t>(parent->entityVisible != 0 ? 1 : 0);
    }

    if (m_color.isByBlock()) {
      if (parentProperty != nullptr && parentProperty->colorByReference != 0) {
        p.colorByReference = 1;
        p.colorCell = parentProperty->colorCell;
        p.layer = parentProperty->layer;
      } else if (parentProperty != nullptr) {
        p.color = parentProperty->ColorInForce();
      } else {
        p.color = 0xFFFFFF;
      }
    } else if (m_color.isByLayer()) {
      if (layer == nullptr) {
        p.color = 0xFFFFFF;
      } else if (!fast && ownLayerZero && parent != nullptr && parent->layerColorCell != nullptr) {
        p.colorByReference = 1;
        p.colorCell = parent->layerColorCell;
        p.layer = parent->layerId.record();
      } else {
        p.colorByReference = 1;
        p.colorCell = layer->colorCell();
      }
    } else {
      p.color = RgbOf(m_color);
    }

    if (m_lineWeight == -1 && layer != nullptr) {
      p.lineWeightByReference = 1;
      p.lineWeightCell = layer->lineWeightCell();
    } else if (m_lineWeight == -2) {
      if (parentProperty != nullptr && parentProperty->lineWeightByReference != 0) {
        p.lineWeightByReference = 1;
        p.lineWeightCell = parentProperty->lineWeightCell;
      } else if (parentProperty != nullptr) {
        p.lineWeight = std::max(parentProperty->lineWeight, 0);
      }
    } else {
      p.lineWeight = std::max(m_lineWeight, 0);
    }

    m_param.lineProperty = GraphUnitPropertyManage::ForDisplay(m_display)->GetLineGraphProperty(p);

    const uint32_t rgb = m_param.lineProperty->ColorInForce();
    const uint32_t brightest = std::max({(rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu, rgb & 0xFFu});
    m_param.drawPass = fast || Kv::IsEnableDrawOrder() || brightest <= 150 ? 0x20000u : 0x30000u;

    if (parent != nullptr) {
      m_param.layerOnCell = parent->layerOnCell;
      m_param.layerColorCell = parent->layerColorCell;
      m_param.entityVisible = parent->entityVisible;
      m_param.layerId = parent->layerId;
      m_param.layerDimmingCell = parent->layerDimmingCell;
      m_param.nestedLinetypeId = parent->nestedLinetypeId;
    } else {
      // By-layer linetypes of the block's layer-0 entities follow the reference's layer.
      m_param.nestedLinetypeId =
          m_layer != nullptr ? m_layer->linetypeObjectId() : m_param.resolvedLinetypeId;
      m_param.layerOnCell = layer != nullptr ? layer->onCell() : nullptr;
      m_param.layerColorCell = layer != nullptr ? layer->colorCell() : nullptr;
      m_param.layerDimmingCell = layer != nullptr ? layer->dimmingCell() : nullptr;
      m_param.layerId = ownLayerId;
      m_param.entityVisible = m_visibility == 0 ? 1 : 0;
    }
  }

  // The kernel keeps values, not cells: the values in force go into its parameters.
  const Kv::stuLineGraphProperty* p = m_param.lineProperty;
  m_param.color = PixelOf(p->ColorInForce());
  // A block's display data is built once and placed for every reference to the block: what
  // takes its colour from the reference (by block, and by layer on layer 0) keeps the colour
  // method in its fourth byte, for each placement to colour it with its own reference's.
  if (BuildsBlockDisplay()) {
    if (m_color.isByBlock())
      m_param.color.bytes[3] = QyCmColor::kByBlock;
    else if (m_color.isByLayer() && IsLayerZero(layerId()))
      m_param.color.bytes[3] = QyCmColor::kByLayer;
  }
  m_param.visible = p->visible != 0 && p->IsLayerOn() ? 1 : 0;
  m_param.lineWeight = p->LineWeightInForce();
  m_param.unitFlags = m_param.drawPass;
  // The server writes its display data into its files and reads it back in another process,
  // where a record's address names nothing: there the units name their layer by its handle,
  // which the drawing read back gives the same layer.
  if constexpr (kv::kServerFamily) {
    QyDbObjectId layerOfUnits;
    layerOfUnits.setRecord(p->layer);
    const QyDbHandle handle = layerOfUnits.handle();
    m_param.layer = (uint64_t{handle.high()} << 32) | handle.low();
  } else {
    m_param.layer = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p->layer));
  }
}

// --- The linetype pattern ---

bool QyGiSubEntityTraitsImp::ResolveTraits() {
  m_param.dashes.clear();
  m_param.complexDashes.clear();
  m_param.largestGap = 0.0;
  m_param.largestElementGap = 0.0;
  m_param.lineTypeSpace = 0.0;
  m_param.resolvedLinetypeId = QyDbObjectId();

  // What the resolution reads of the traits. Linetype records do not change while one drawing
  // runs, so the same inputs resolve to no pattern again: only the linetype in force is set.
  PatternlessKey key;
  key.linetype = m_linetypeId;
  if (m_layer != nullptr) {
    key.layer = m_layer->objectId();
    // The traits hold the layer open for read: its record is read without a further check.
    key.layerLinetype = m_layer->layerImp()->linetype();
  }
  key.hasParent = m_parent != nullptr;
  if (m_parent != nullptr) {
    key.parentNested = m_parent->nestedLinetypeId;
    key.parentResolved = m_parent->resolvedLinetypeId;
  }
  if (m_patternlessValid && key == m_patternlessKey) {
    m_param.resolvedLinetypeId = m_patternlessResolved;
    return true;
  }
  bool patternless = true;
  struct Remember {
    QyGiSubEntityTraitsImp* traits;
    const PatternlessKey& key;
    const bool& patternless;
    ~Remember() {
      traits->m_patternlessValid = patternless;
      if (!patternless) return;
      traits->m_patternlessKey = key;
      traits->m_patternlessResolved = traits->m_param.resolvedLinetypeId;
    }
  } remember{this, key, patternless};

  QyDbObjectId wanted;
  {
    QyDbDirectRead read(m_linetypeId);
    auto* record = QyDbLinetypeTableRecord::cast(read.GetObjectW());
    if (record == nullptr) return true;
    switch (record->linetypeImp()->kind()) {
      case QyDbLinetypeTableRecordImp::kByLayer:
        if (m_layer != nullptr && IsLayerZero(m_layer->objectId()) && m_parent != nullptr)
          wanted = m_parent->nestedLinetypeId;
        else if (m_layer != nullptr)
          wanted = m_layer->linetypeObjectId();
        break;
      case QyDbLinetypeTableRecordImp::kByBlock:
        if (m_parent != nullptr) wanted = m_parent->resolvedLinetypeId;
        break;
      case QyDbLinetypeTableRecordImp::kContinuous:
        m_param.resolvedLinetypeId = m_linetypeId;
        return true;
      default:
        wanted = m_linetypeId;
        break;
    }
  }
  if (wanted.isNull()) return true;
  m_param.resolvedLinetypeId = wanted;
  QyDbDirectRead read(wanted);
  auto* record = QyDbLinetypeTableRecord::cast(read.GetObjectW());
  if (record == nullptr) return true;
  // A by-layer or by-block record reached through a layer or a reference draws continuous.
  if (record->linetypeImp()->kind() != QyDbLinetypeTableRecordImp::kPatterned) return true;
  KvLinetypePattern pattern;
  if (!record->linetypeImp()->GetPattern(pattern) || pattern.elements == nullptr) return true;
  // A pattern depends on the scales too: it is worked out every time.
  patternless = false;

  // The server draws every space at the drawing's LTSCALE times the factor it was built with;
  // the desktop lets a viewport's own linetype scale stand in for LTSCALE while it is positive.
  const double drawingScale = m_database != nullptr ? m_database->ltscale() : 1.0;
  const double base =
      !kv::kServerFamily && m_viewportLinetypeScale > 0.0 ? m_viewportLinetypeScale : drawingScale;
  const double u = base * m_entityLinetypeScale * m_globalLinetypeScale;
  const std::vector<KvLinetypeElement>& elements = *pattern.elements;
  double mostNegative = 0.0;
  if (pattern.simple) {
    mostNegative = SimpleDashes(elements, u, m_param.dashes);
  } else {
    double elementGap = 0.0;
    for (const KvLinetypeElement& e : elements) {
      const double length = e.length * u;
      Kv::stuComplexLineTypeUnit unit;
      unit.type = static_cast<uint32_t>(e.kind);
      unit.length = length;
      unit.shapeNumber = e.shapeNumber;
      unit.scale = e.scale * u;
      unit.rotationMode = e.notUcsOriented != 0 ? 1u : 0u;
      unit.rotation = e.rotation;
      unit.offsetX = e.offsetX * u;
      unit.offsetY = e.offsetY * u;
      if (e.kind == KvLinetypeElement::kText || e.kind == KvLinetypeElement::kShape) {
        elementGap = std::min(elementGap, length);
        unit.text = CStringA(e.text).GetString();
        SetElementFonts(e, unit);
        if (std::fabs(length) > KvBase::kDblEpsilon) {
          Kv::stuComplexLineTypeUnit dash;
          dash.type = KvLinetypeElement::kPlain;
          dash.length = length;
          m_param.complexDashes.push_back(dash);
          unit.length = 0.0;
        }
      }
      m_param.complexDashes.push_back(unit);
    }
    for (const Kv::stuComplexLineTypeUnit& unit : m_param.complexDashes)
      mostNegative = std::min(mostNegative, unit.length);
    if (mostNegative == 0.0) {
      for (const Kv::stuComplexLineTypeUnit& unit : m_param.complexDashes) {
        if (std::fabs(unit.length) > KvBase::kDblEpsilon) {
          mostNegative = -std::fabs(unit.length);
          break;
        }
      }
    }
    m_param.largestElementGap = std::fabs(elementGap);
    if (!kv::kServerFamily && m_gapOverride && m_param.largestElementGap < m_gapOverrideLimit)
      m_param.largestElementGap = m_gapOverrideValue;
  }
  if constexpr (kv::kServerFamily) {
    // The gap decides whether the kernel draws dashes at all: a gap below the minimum takes
    // the replacement, so that patterns too fine to see are drawn solid.
    m_param.largestGap = std::fabs(mostNegative);
    if (m_gapOverride && m_param.largestGap < m_gapOverrideLimit)
      m_param.largestGap = m_gapOverrideValue;
  } else {
    m_param.largestGap = std::fabs(mostNegative) / m_globalLinetypeScale;
  }
  m_param.lineTypeSpace = m_param.largestGap;
  return true;
}

// --- Clips of nested block references ---

bool KvCombineClips(const std::vector<KvClipEntry>& clips, std::vector<QyGePoint2d>& result,
                    bool& clippedAway, bool& inverted) {
  result.clear();
  clippedAway = false;
  inverted = false;
  const auto take = [&result, &inverted](const KvClipEntry& clip) {
    result = *clip.polygon;
    result.push_back(clip.minPoint);
    result.push_back(clip.maxPoint);
    inverted = clip.inverted;
    return true;
  };
  int count = 0;
  for (const KvClipEntry& clip : clips) count += clip.polygon != nullptr ? 1 : 0;
  if (count == 0) return false;
  if (count == 1) {
    for (const KvClipEntry& clip : clips)
      if (clip.polygon != nullptr) return take(clip);
  }
  bool haveRect = false;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  for (size_t i = clips.size(); i-- > 0;) {
    const KvClipEntry& clip = clips[i];
    if (clip.polygon == nullptr) continue;
    if (clip.inverted) return take(clip);
    // Only the innermost clip may stand as its polygon: an outer one would lose the inner.
    if (!haveRect && clip.polygon->size() >= 3) {
      bool held = true;
      for (size_t o = 0; o < i && held; ++o) {
        if (clips[o].polygon == nullptr) continue;
        held = KvT::RectWithinRect(clip.minPoint.x, clip.minPoint.y, clip.maxPoint.x,
                                   clip.maxPoint.y, clips[o].minPoint.x, clips[o].minPoint.y,
                                   clips[o].maxPoint.x, clips[o].maxPoint.y);
      }
      if (held) return take(clip);
    }
    if (!haveRect) {
      x1 = clip.minPoint.x;
      y1 = clip.minPoint.y;
      x2 = clip.maxPoint.x;
      y2 = clip.maxPoint.y;
      haveRect = true;
      continue;
    }
    double ox1 = 0.0, oy1 = 0.0, ox2 = 0.0, oy2 = 0.0;
    bool firstInside = false;
    if (!KvT::RectIntersect(x1, y1, x2, y2, clip.minPoint.x, clip.minPoint.y, clip.maxPoint.x,
                            clip.maxPoint.y, ox1, oy1, ox2, oy2, firstInside)) {
      clippedAway = true;
      return true;
    }
    x1 = ox1;
    y1 = oy1;
    x2 = ox2;
    y2 = oy2;
  }
  result = {QyGePoint2d(x1, y1), QyGePoint2d(x1, y2), QyGePoint2d(x2, y2), QyGePoint2d(x2, y1),
            QyGePoint2d(x1, y1), QyGePoint2d(x1, y1), QyGePoint2d(x2, y2)};
  return true;
}

bool QyGiSubEntityTraitsImp::GetStackClipPolygon(std::vector<QyGePoint2d>& points,
                                                 bool& nothingVisible, bool& inverted) const {
  nothingVisible = false;
  inverted = false;
  points.clear();
  if (m_filters.empty()) return false;
  std::vector<std::vector<QyGePoint2d>> polygons(m_filters.size());
  std::vector<KvClipEntry> clips(m_filters.size());
  for (size_t i = 0; i < m_filters.size(); ++i) {
    const KvFilter* filter = m_filters[i];
    QyArray<QyGePoint2d> ring;
    if (filter == nullptr || !filter->GetClipPolygon(ring, true)) continue;
    // The ring ends with the lower-left and upper-right corners of its extents.
    const int32_t n = ring.length() - 2;
    polygons[i].assign(ring.begin(), ring.begin() + n);
    clips[i].polygon = &polygons[i];
    clips[i].minPoint = ring[n];
    clips[i].maxPoint = ring[n + 1];
    clips[i].inverted = filter->isInverted();
  }
  return KvCombineClips(clips, points, nothingVisible, inverted);
}

// --- Scoped helpers ---

KvSubEntityIdPush::KvSubEntityIdPush(QyGiSubEntityTraitsImp* traits, QyDbIdRecord* id)
    : m_traits(traits) {
  if (m_traits == nullptr) return;
  CDisplayParam& param = m_traits->GetDisplayParam();
  param.subEntityPath.push_back(id);
  // The kernel names the reference as it names the owners of units; a reference of no
  // database is no place a selection can reach into.
  if (id != nullptr) {
    param.subEntityReferences.push_back(static_cast<int64_t>(reinterpret_cast<intptr_t>(id)));
    m_counted = true;
  }
}

KvSubEntityIdPush::~KvSubEntityIdPush() {
  if (m_traits == nullptr) return;
  CDisplayParam& param = m_traits->GetDisplayParam();
  std::deque<QyDbIdRecord*>& path = param.subEntityPath;
  if (!path.empty()) path.pop_back();
  if (path.empty()) path.shrink_to_fit();
  if (m_counted && !param.subEntityReferences.empty()) param.subEntityReferences.pop_back();
}

KvSetClipPoints::KvSetClipPoints(QyGiSubEntityTraitsImp* traits,
                                 const std::vector<QyGePoint2d>* points, bool inverted)
    : m_traits(traits),
      m_savedPoints(traits->GetDisplayParam().clipPoints),
      m_savedInverted(traits->GetDisplayParam().clipInverted) {
  m_traits->GetDisplayParam().clipPoints = points;
  m_traits->GetDisplayParam().clipInverted = inverted ? 1 : 0;
}

KvSetClipPoints::~KvSetClipPoints() {
  m_traits->GetDisplayParam().clipPoints = m_savedPoints;
  m_traits->GetDisplayParam().clipInverted = m_savedInverted;
}

QyGiSubEntityTraitsImpNoTratisDatabase::QyGiSubEntityTraitsImpNoTratisDatabase(
    QyGiSubEntityTraitsImp* traits)
    : m_traits(traits), m_saved(traits->HasDatabase()) {
  m_traits->SetHasDatabase(false);
}

QyGiSubEntityTraitsImpNoTratisDatabase::~QyGiSubEntityTraitsImpNoTratisDatabase() {
  m_traits->SetHasDatabase(m_saved);
}
