#pragma once
// The ids of the review marks known in each drawing: those the commands made and those found
// when the drawing was opened. Each drawing has its own set, which goes with the drawing.
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/AsdkDataManager.h"

class QyDbDatabase;

namespace CKvReviewcomments {

using MarkIdSet = std::set<QyDbObjectId>;

class KvMarkIdSets : public AsdkDataManager<MarkIdSet*> {
 public:
  // The one instance, made at the first use and kept for the rest of the process.
  static KvMarkIdSets& Instance();

  // The set of the drawing's document; null for a drawing that no document holds.
  MarkIdSet* SetOf(const QyDbDatabase* database);

 protected:
  MarkIdSet* createData(QyApDocument*) override { return new MarkIdSet(); }
  void deleteData(MarkIdSet* data) override { delete data; }

 private:
  KvMarkIdSets() = default;
};

// Adds the id to the set of its drawing.
void AddMarkId(const QyDbObjectId& id);
// The ids known in the drawing (a copy; empty for a drawing of no document).
MarkIdSet MarkIdsOf(const QyDbDatabase* database);

}  // namespace CKvReviewcomments
