#pragma once
// The command object of a mark made by picking points: the setter that the cursor point goes
// to, the road of prompts that builds the mark, and the prompts. run makes the mark and puts
// it into the current space when the road ends with a value.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/prompt/KplDbgUiPrBase.h"
#include "platform/win/CString.h"
#include "plugins/cadtools/review/CKvMultiPtWorldDraw.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"

namespace CKvReviewcomments {

// The number the next cloud, lead or free-hand mark gets (its low byte), counted over the
// process.
std::int32_t& MarkCounter();

template <class T>
class CKvMultiPtDrawMark {
 public:
  using PointSetter = void (T::*)(const QyGePoint3d&);
  using Road =
      std::function<KplDbgUiPrBase::Status(std::vector<CString>, T*, CKvMultiPtWorldDraw<T>*)>;

  CKvMultiPtDrawMark(PointSetter setter, Road road, std::vector<CString> prompts)
      : m_setter(setter), m_road(std::move(road)), m_prompts(std::move(prompts)) {}

  // The road's status; only a value commits the new mark, anything else deletes it.
  KplDbgUiPrBase::Status run(T* mark) {
    const PointSetter setter = m_setter;
    auto jig = std::make_unique<CKvMultiPtWorldDraw<T>>(
        mark, [mark, setter](const QyGePoint3d& point) { (mark->*setter)(point); });
    mark->statusFlag().m_number = static_cast<std::uint8_t>(MarkCounter() & 0xFF);
    const KplDbgUiPrBase::Status status = m_road(m_prompts, mark, jig.get());
    if (status != KplDbgUiPrBase::kValue) {
      delete mark;
      return status;
    }
    mark->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
    mark->setTextStyle(KvDraw::getKvDimTextStyle(nullptr));
    if (KplDbgUtils::addToCurrentSpaceAndClose(mark) != Qycore::eOk) {
      delete mark;
      return KplDbgUiPrBase::kCancel;
    }
    AddMarkId(mark->objectId());
    ++MarkCounter();
    return status;
  }

 private:
  PointSetter m_setter;
  Road m_road;
  std::vector<CString> m_prompts;
};

}  // namespace CKvReviewcomments
