/*
 * Lets callers draw comments, list them, clear or erase them and change their text. The drawing
 * and deleting functions take one list text whose items are read by position; a missing number
 * arrives as kMissingInt or kMissingDouble and is turned into a default. A new comment belongs to
 * a unique_ptr until the database takes it. Existing comments are opened through
 * QyDbObjectPointer, which closes them at the end of its scope.
 */
#include "plugins/extools/KvCommentFunctions.h"

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvStrList.h"
#include "plugins/extools/CInsertCommentJig.h"
#include "plugins/extools/ExToolsArguments.h"
#include "plugins/extools/KvCommentEntity.h"
#include "plugins/extools/KvCommentStyle.h"

namespace extools {
namespace {

constexpr double kTolerance = 0.001;
constexpr int kTypeCode = 5020;
constexpr int kLayerCode = 8;

// The typical height times the factor, or the default height when the drawing has none.
double HeightOrTypical(double height, double factor) {
  // A missing height is a large negative number and so falls through to the typical one. With a
  // typical height of 2.5, factor 2 gives 5, while a factor of 1 or less, or a missing one, gives
  // 2.5.
  if (height > kTolerance) return height;
  const double typical = GetTypicalTextHeight();
  if (typical < kTolerance) return kDefaultCommentHeight;
  return factor > 1.0 ? typical * factor : typical;
}

QyDbObjectId CommentStyle(QyDbDatabase* database) {
  return KplDbgUtils::addTrueTypeTextStyle(kCommentStyleName, kCommentStyleFont, 1.0, database);
}

// The current space's comments, of the layer when one is named.
QyArray<QyDbObjectId> AllComments(const CString& layer) {
  // A named layer adds a second condition to the type; the closing 0 ends the argument list in
  // both forms.
  resbuf* filter = layer.IsEmpty() ? Kv::qyutBuildList(kTypeCode, _T("CommentEntity"), 0)
                                   : Kv::qyutBuildList(kTypeCode, _T("CommentEntity"), kLayerCode,
                                                       layer.GetString(), 0);
  KplDbgSelSet selection;
  selection.allSelect(filter);
  // The list was allocated by qyutBuildList and is released only after the selection has used it.
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return ids;
}

}  // namespace

bool DrawCommentFunction(const KvResbuf* input, KvResbuf*) {
  const CString text = ArgumentText(input);
  if (text.IsEmpty()) return false;
  KvStrList list(text);
  QyDbDatabase* database = WorkingDatabase();
  // The items are x, y, text, height, layer and colour, from 0 to 5.
  const QyGePoint3d at(list.GetDoubleAt(0), list.GetDoubleAt(1), 0);
  auto comment = std::make_unique<KvCommentEntity>();
  comment->m_textStyle = CommentStyle(database);
  comment->m_text = list.GetStrAt(2);
  comment->m_textHeight = HeightOrTypical(list.GetDoubleAt(3), 0.0);
  // Both points are the same, so the leader has no length and the text stands to the right.
  comment->m_basePoint = at;
  comment->m_textPoint = at;
  comment->setColor(ColourOf(list.GetIntAt(5), database));
  const QyDbObjectId layer = LayerOf(list.GetStrAt(4), database);
  if (!layer.isNull()) comment->setLayer(layer);
  if (KplDbgUtils::addToCurrentSpaceAndClose(comment.get(), database) != Qycore::eOk) return false;
  comment.release();
  return true;
}

bool DrawComment2Function(const KvResbuf* input, KvResbuf*) {
  const CString text = ArgumentText(input);
  if (text.IsEmpty()) return false;
  KvStrList list(text);
  QyDbDatabase* database = WorkingDatabase();
  const QyDbObjectId style = CommentStyle(database);
  // The items are text, height, layer, colour, frame kind, height factor and frame radius, from 0
  // to 6.
  const QyCmColor colour = ColourOf(list.GetIntAt(3), database);
  const int kind = list.GetIntAt(4);
  const double radius = list.GetDoubleAt(6);
  auto comment = std::make_unique<KvCommentEntity>();
  comment->m_textStyle = style;
  comment->m_text = list.GetStrAt(0);
  comment->m_textHeight = HeightOrTypical(list.GetDoubleAt(1), list.GetDoubleAt(5));
  comment->setColor(colour);
  comment->m_frameKind = kind == kMissingInt ? 0 : kind;
  // A missing radius is negative and becomes 0, which has the frame drawn at twice the text
  // height.
  comment->m_frameRadius = radius < kTolerance ? 0.0 : radius;
  const QyCmColor kept = database != nullptr ? database->cecolor() : QyCmColor();
  // The comment's colour is the current one while the jig runs; the kept colour is put back below,
  // after a cancelled drag too.
  if (database != nullptr) database->setCecolor(colour);
  CInsertCommentJig jig(comment.get());
  if (jig.DragComment()) {
    // The layer is looked up or made only after a finished drag, so cancelling adds none.
    const QyDbObjectId layer = LayerOf(list.GetStrAt(2), database);
    if (KplDbgUtils::addToCurrentSpace(comment.get(), database) == Qycore::eOk) {
      // The database owns the comment from here on, but it is still open: the last settings are
      // made through the plain pointer before it is closed.
      KvCommentEntity* placed = comment.release();
      placed->m_textStyle = style;
      placed->setColor(colour);
      if (!layer.isNull()) placed->setLayer(layer);
      placed->close();
    }
  }
  if (database != nullptr) database->setCecolor(kept);
  return true;
}

bool GetAllCommentFunction(const KvResbuf*, KvResbuf* output) {
  if (output == nullptr) return true;
  const QyArray<QyDbObjectId> ids = AllComments(CString());
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<KvCommentEntity> comment(ids[i], QyDb::kForRead);
    // A comment that cannot be opened is left out whole, so the output stays in groups of five: x,
    // y, text, handle and height. Two comments give ten items.
    if (comment.openStatus() != Qycore::eOk) continue;
    CString handle;
    KplDbgUtils::objIdToHandleStr(ids[i], handle);
    AddOutputDouble(output, comment->m_textPoint.x);
    AddOutputDouble(output, comment->m_textPoint.y);
    AddOutputString(output, comment->m_text);
    AddOutputString(output, handle);
    AddOutputDouble(output, comment->m_textHeight);
  }
  return true;
}

bool DeleteAllCommentFunction(const KvResbuf* input, KvResbuf*) {
  KvStrList list(ArgumentText(input));
  // Only the exact text "clear" calls clear(); any other first item erases the comments. Item 1
  // limits the work to a layer, and an empty one takes them all.
  const bool clear = list.GetStrAt(0) == CString(_T("clear"));
  const QyArray<QyDbObjectId> ids = AllComments(list.GetStrAt(1));
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<KvCommentEntity> comment(ids[i], QyDb::kForWrite);
    if (comment.openStatus() != Qycore::eOk) continue;
    if (clear) {
      comment->clear();
    } else {
      comment->erase(true);
    }
  }
  return true;
}

bool DeleteCommentFunction(const KvResbuf*, KvResbuf*) { return false; }

bool SetCommentTextFunction(const KvResbuf* input, KvResbuf*) {
  const QyDbObjectId id = ResbufItemToObjectId(input);
  if (id.isNull()) return false;
  QyDbObjectPointer<KvCommentEntity> comment(id, QyDb::kForWrite);
  if (comment.openStatus() != Qycore::eOk) return false;
  CString text;
  // Without a text in item 1 the comment's text becomes empty. The input is not null here, since a
  // null one gave a null id above.
  if (!input->AtString(1, text)) text.Empty();
  comment->m_text = text;
  return true;
}

}  // namespace extools
