#pragma once
// Counts read from a filer come from outside (container files, pasted data): before a reader
// allocates by such a count it checks it against a sane maximum and against what the filer can
// still deliver.
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

namespace KvFiled {

// Whether `count` items may follow: within [0, maximum] and no more than the filer has left
// (Kv::FiledCountFits, which ends the data when they cannot). An archive filer answers the
// bytes it has left, which bound the items (each takes one at least); it is checked item by
// item as well (RunDry).
inline bool CountFits(QyDbDwgFiler* filer, long long count, long long maximum) {
  return count <= maximum && Kv::FiledCountFits(filer, count);
}

// An archive that has run dry answers zeros; reading on would invent data.
inline bool RunDry(QyDbDwgFiler* filer) {
  const auto* archive = dynamic_cast<KvDataArchiveFiler*>(filer);
  return archive != nullptr && archive->isEnd();
}

}  // namespace KvFiled
