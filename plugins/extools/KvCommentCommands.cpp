/*
 * Both commands run DrawComment, which asks for the text, fills a new comment, lets the jig drag
 * it and adds it to the current space.
 */
#include "plugins/extools/KvCommentCommands.h"

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/extools/CInTextDialog.h"
#include "plugins/extools/CInsertCommentJig.h"
#include "plugins/extools/ExToolsArguments.h"
#include "plugins/extools/ExToolsResources.h"
#include "plugins/extools/KvCommentEntity.h"
#include "plugins/extools/KvCommentStyle.h"

namespace extools {
namespace {

constexpr double kTolerance = 0.001;
constexpr std::uint16_t kRed = 1;

void DrawComment(bool circleMode) {
  // Comes before the dialog, whose template is looked up in the plug-in's resources, and lasts
  // through every return below.
  ResourceScope resources;
  CInTextDialog dialog(KvDraw::GetKvDrawWnd(nullptr));
  if (dialog.DoModal() != IDOK) return;
  if (dialog.m_text.IsEmpty()) {
    KvDraw::KvMessageBox(CString(L"注释的文字内容为空"), 0, nullptr);
    return;
  }
  QyDbDatabase* database = WorkingDatabase();
  auto comment = std::make_unique<KvCommentEntity>();
  comment->m_textStyle = AddCommentTextStyle(database, kCommentStyleName, kCommentStyleFont, 1.0);
  comment->m_text = dialog.m_text;
  if (circleMode) {
    comment->m_textHeight = kDefaultCommentHeight;
    comment->setColorIndex(kRed);
    comment->m_circleMode = true;
  } else {
    const double typical = GetTypicalTextHeight();
    // A typical height under 0.001 counts as none, and the default takes its place.
    comment->m_textHeight = typical < kTolerance ? kDefaultCommentHeight : typical;
    comment->m_frameKind = KvCommentEntity::kCircleFrame;
  }
  CInsertCommentJig jig(comment.get());
  if (!jig.DragComment()) return;
  // The pointer gives the comment up only once the database has taken it; after a cancelled drag
  // or a failed add it deletes the comment.
  if (KplDbgUtils::addToCurrentSpaceAndClose(comment.get(), database) == Qycore::eOk)
    comment.release();
}

}  // namespace

void DrawCommentCommand() { DrawComment(false); }
void DrawCircleCommentCommand() { DrawComment(true); }

}  // namespace extools
