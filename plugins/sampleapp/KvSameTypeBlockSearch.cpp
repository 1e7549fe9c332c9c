/*
 * Finds further copies of a labelled block: other references to the same block definition with an
 * equal text close by. The entry function takes the sample from the pick-first selection, derives
 * a search radius from the size of its reference, and then walks all references of the drawing,
 * asking NearestLabel for a text for each. Two sets of used ids keep a reference or text from
 * being paired twice, while two parallel vectors hold the pairs in the order of output.
 */
#include "plugins/sampleapp/KvSameTypeBlockSearch.h"

#include <map>
#include <set>
#include <vector>

#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {

namespace {

constexpr double kDefaultRatio = 1.5;

using Ids = std::vector<QyDbObjectId>;

// Any status other than kSelected gives an empty list, so callers need to test only for emptiness.
Ids Select(KplDbgSelSet::SelSetStatus status, const KplDbgSelSet& selection) {
  if (status != KplDbgSelSet::kSelected) return {};
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return Ids(ids.begin(), ids.end());
}

QyGePoint3d Centre(const QyDbExtents& box) {
  return box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5;
}

// A text's string (a multi-line text's raw contents) when its extents compute.
bool TextWithExtents(const QyDbEntity& entity, CString& text, QyDbExtents& box) {
  // The extents come first because both callers need the box as well as the string; a text without
  // extents counts as no text.
  if (entity.getGeomExtents(box) != Qycore::eOk) return false;
  if (const QyDbText* single = QyDbText::cast(&entity); single != nullptr) {
    text = single->textStringConst();
    return true;
  }
  if (const QyDbMText* multi = QyDbMText::cast(&entity); multi != nullptr) {
    text = multi->contents();
    return true;
  }
  return false;
}

// A null labelId or block marks a part that was not found; the entry function refuses the sample
// then.
struct Sample {
  CString label;
  QyDbObjectId labelId;
  QyDbObjectId reference;
  QyDbObjectId block;
};

// The first text with a string and the first reference, each with extents; further ones are
// ignored. A multi-line label is recorded by its id as a single-line one is, so that it pairs
// with the sample and is never taken by a copy.
Sample AnalyseSample(const Ids& selection) {
  Sample sample;
  for (const QyDbObjectId& id : selection) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    CString text;
    QyDbExtents box;
    // An empty text leaves the label empty, so a later text can still become the label. Once a
    // label is set, further texts fall through to the cast below, which gives null for them.
    if (sample.label.IsEmpty() && TextWithExtents(*entity.object(), text, box)) {
      sample.label = text;
      if (!text.IsEmpty()) sample.labelId = id;
      continue;
    }
    const QyDbBlockReference* reference = QyDbBlockReference::cast(entity.object());
    if (reference != nullptr && sample.block.isNull() &&
        reference->getGeomExtents(box) == Qycore::eOk) {
      sample.block = reference->blockTableRecord();
      sample.reference = id;
    }
  }
  return sample;
}

// The nearest free text of the label's string around the centre, closer than the radius.
QyDbObjectId NearestLabel(const QyGePoint3d& m, double r, const CString& label,
                          const std::set<QyDbObjectId>& usedTexts) {
  QyDbDatabase* database = WorkingDatabase();
  // The corners are computed in world coordinates and converted, as the crossing selection is
  // given user coordinates. The box is a square of side 2r around the centre.
  const QyGePoint3d low = KplDbgUtils::wcsToUcs(QyGePoint3d(m.x - r, m.y - r, 0), database);
  const QyGePoint3d high = KplDbgUtils::wcsToUcs(QyGePoint3d(m.x + r, m.y + r, 0), database);
  KplDbgRbList filter(Kv::qyutBuildList(KvRb::kString2, _T("TEXT,MTEXT"), 0));
  KplDbgSelSet selection;
  const Ids texts = Select(selection.crossingSelect(low, high, filter), selection);
  // Keyed by distance, so the first entry is the nearest text. Of two at exactly the same distance
  // emplace keeps the one met first.
  std::map<double, QyDbObjectId> byDistance;
  for (const QyDbObjectId& id : texts) {
    if (usedTexts.count(id) != 0) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    CString text;
    QyDbExtents box;
    if (entity.openStatus() == Qycore::eOk && TextWithExtents(*entity.object(), text, box) &&
        text == label)
      byDistance.emplace(Centre(box).distanceTo(m), id);
  }
  // The square reaches beyond the circle at its corners: with r = 7.5, a text centred 7 across and
  // 7 up is selected but lies about 9.9 away and is refused here. A distance equal to r is refused
  // too.
  if (byDistance.empty() || !(byDistance.begin()->first < r)) return QyDbObjectId();
  return byDistance.begin()->second;
}

}  // namespace

bool SearchTheSameTypeBlocksFunction(const KvResbuf* input, KvResbuf* output) {
  if (output == nullptr) return false;
  double ratio = kDefaultRatio;
  if (input != nullptr) (void)input->AtDouble(0, ratio);
  KplDbgRbList kinds(Kv::qyutBuildList(KvRb::kString2, _T("INSERT,TEXT,MTEXT"), 0));
  KplDbgSelSet picked;
  const Ids selection = Select(picked.impliedSelect(kinds), picked);
  if (selection.empty()) {
    Kv::qyutPrintf(_T("\n 选择的内容为空"));
    return false;
  }
  const Sample sample = AnalyseSample(selection);
  if (sample.labelId.isNull() || sample.block.isNull()) {
    Kv::qyutPrintf(_T("\n 选择的内容不正确!"));
    return false;
  }
  double r = 0.0;
  {
    QyDbObjectPointer<QyDbEntity> reference(sample.reference, QyDb::kForRead);
    QyDbExtents box;
    if (reference.openStatus() != Qycore::eOk || reference->getGeomExtents(box) != Qycore::eOk)
      return false;
    // For a sample reference 3 wide and 4 high the diagonal is 5, and the ratio 1.5 gives a radius
    // of 7.5. One radius serves all copies, whatever their own scale.
    r = box.minPoint().distanceTo(box.maxPoint()) * ratio;
  }
  // The sample is entered as used from the start, so the loop neither finds its reference again
  // nor gives its label to a copy.
  std::set<QyDbObjectId> usedReferences{sample.reference}, usedTexts{sample.labelId};
  Ids references{sample.reference}, texts{sample.labelId};

  KplDbgRbList inserts(Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 0));
  KplDbgSelSet all;
  // References are served in selection order and each takes its text at once. A text near two
  // references therefore goes to the one served first, even when the later one is closer.
  for (const QyDbObjectId& id : Select(all.allSelect(inserts), all)) {
    if (usedReferences.count(id) != 0) continue;
    QyGePoint3d m;
    {
      // The inner block lets go of the reference before NearestLabel opens texts; only the centre
      // is carried out of it.
      QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
      QyDbExtents box;
      if (reference.openStatus() != Qycore::eOk || reference->blockTableRecord() != sample.block ||
          reference->getGeomExtents(box) != Qycore::eOk)
        continue;
      m = Centre(box);
    }
    // A reference without a free text of the label's string is left out entirely, not reported
    // alone.
    const QyDbObjectId text = NearestLabel(m, r, sample.label, usedTexts);
    if (text.isNull()) continue;
    usedReferences.insert(id);
    usedTexts.insert(text);
    references.push_back(id);
    texts.push_back(text);
  }
  // The number includes the sample, so 1 means that no copy was found.
  Kv::qyutPrintf(_T("找到%d组相同的对象"), static_cast<int>(usedReferences.size()));
  for (size_t i = 0; i < references.size(); ++i) {
    // Entry i of both vectors belongs to one pair; they grow together above, which makes the
    // shared index valid.
    output->AddObjectId(references[i].asOldId());
    output->AddObjectId(texts[i].asOldId());
  }
  return true;
}

}  // namespace sampleapp
