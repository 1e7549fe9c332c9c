#include "plugins/cadtools/review/CKvDrawMark.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrPoint.h"
#include "plugins/cadtools/review/CKvMarkWorldDraw.h"
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/KvSymbolNames.h"

namespace CKvReviewcomments {
namespace {

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace

CKvDrawMark::CKvDrawMark(const CString& prompt) : m_kind(kTickSymbol), m_prompt(prompt) {}
CKvDrawMark::~CKvDrawMark() = default;

void CKvDrawMark::drawSymbol(CKvSymbolMarkEnt* candidate, QyGiWorldDraw* draw,
                             const QyGePoint3d& point) {
  candidate->assertWriteEnabled(true, true, true);
  candidate->m_position = point;
  candidate->worldDraw(draw);
}

bool CKvDrawMark::run() {
  const wchar_t* names[] = {kQuerySymbol, kCrossSymbol, kTickSymbol};
  // The library goes into the drawing the marks are put into.
  CKvSymbolMarkEnt::loadMarkLibrary(WorkingDatabase());
  for (int i = 0; i < 3; ++i) {
    m_candidates[i] = std::make_unique<CKvSymbolMarkEnt>();
    m_candidates[i]->m_blockName = names[i];
  }
  auto bind = [this](int i) {
    CKvSymbolMarkEnt* candidate = m_candidates[i].get();
    return [this, candidate](QyGiWorldDraw* draw, const QyGePoint3d& point) {
      drawSymbol(candidate, draw, point);
    };
  };
  CKvMarkWorldDraw jig(&m_kind, bind(0), bind(1), bind(2));
  KplDbgUiPrPoint prompt(m_prompt.GetString());
  prompt.setUserDraw(&jig);
  const int status = prompt.go();
  if (status != KplDbgUiPrBase::kValue) {
    for (auto& candidate : m_candidates) candidate.reset();
    return false;
  }
  const int chosen = m_kind == kCrossSymbol ? 1 : m_kind == kQuerySymbol ? 0 : 2;
  CKvSymbolMarkEnt* mark = m_candidates[chosen].release();
  mark->m_position = prompt.value();
  for (auto& candidate : m_candidates) candidate.reset();
  mark->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  mark->setTextStyle(KvDraw::getKvDimTextStyle(nullptr));
  if (KplDbgUtils::addToCurrentSpaceAndClose(mark) != Qycore::eOk) {
    delete mark;
    return false;
  }
  AddMarkId(mark->objectId());
  return true;
}

}  // namespace CKvReviewcomments
