/*
 * Finds or makes the comments' text style and works out a text height that suits the drawing. The
 * style lookup reads the table first and opens it for writing only when the name is missing; the
 * height is averaged from the texts already there. Neither function keeps state between calls, and
 * both report failure through the value they return.
 */
#include "plugins/extools/KvCommentStyle.h"

#include <map>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "platform/win/CString.h"

namespace extools {
namespace {

constexpr double kSmallestWidthFactor = 0.1;
// GB 2312 and a variable-pitch Swiss face.
constexpr int kCharset = 1;
constexpr int kPitchAndFamily = 32;
// Cut from each end of the sorted heights, rounded down to whole texts.
constexpr double kDroppedShare = 0.16;

}  // namespace

const wchar_t* const kCommentStyleName = L"CommentTextStyle";
const wchar_t* const kCommentStyleFont = L"黑体";

QyDbObjectId AddCommentTextStyle(QyDbDatabase* database, const wchar_t* name, const wchar_t* font,
                                 double widthFactor) {
  if (name == nullptr || font == nullptr || *name == 0 || *font == 0 || database == nullptr)
    return QyDbObjectId();
  if (widthFactor < kSmallestWidthFactor) widthFactor = 1.0;
  {
    // This read opening ends with the block, before the same table is opened for writing. A style
    // that exists is returned as it is, whatever face and factor were passed.
    QyDbObjectPointer<QyDbTextStyleTable> table(database->textStyleTableId(), QyDb::kForRead);
    if (table.openStatus() != Qycore::eOk) return QyDbObjectId();
    QyDbObjectId found;
    if (table->getAt(name, found) == Qycore::eOk && !found.isNull()) return found;
  }
  QyDbObjectPointer<QyDbTextStyleTable> table(database->textStyleTableId(), QyDb::kForWrite);
  if (table.openStatus() != Qycore::eOk) return QyDbObjectId();
  auto record = std::make_unique<QyDbTextStyleTableRecord>();
  record->setName(name);
  record->setFont(font, false, false, kCharset, kPitchAndFamily);
  record->setXScale(widthFactor);
  QyDbObjectId id;
  if (table->add(id, record.get()) != Qycore::eOk) return QyDbObjectId();
  // Once added, the record belongs to the table and is only closed here; if the add fails, the
  // unique pointer deletes it.
  record.release()->close();
  return id;
}

double GetTypicalTextHeight() {
  resbuf* filter = Kv::qyutBuildList(5020, _T("MTEXT,TEXT"), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  // Sorted by height; a multimap, so that texts of equal height each count.
  std::multimap<double, QyDbObjectId> heights;
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (const QyDbText* text = QyDbText::cast(entity.object())) {
      heights.emplace(text->height(), ids[i]);
    } else if (const QyDbMText* mtext = QyDbMText::cast(entity.object())) {
      heights.emplace(mtext->textHeight(), ids[i]);
    }
  }
  const auto n = static_cast<int>(heights.size());
  if (n == 0) return -1.0;
  // With 10 texts 1.6 becomes 1 and positions 1 to 8 are averaged; with 6 texts 0.96 becomes 0 and
  // all six count.
  const int dropped = static_cast<int>(n * kDroppedShare);
  double sum = 0.0;
  int position = 0, counted = 0;
  for (const auto& entry : heights) {
    if (position >= dropped && position <= n - dropped - 1) {
      sum += entry.first;
      ++counted;
    }
    ++position;
  }
  return counted > 0 ? sum / counted : -1.0;
}

}  // namespace extools
