#include "cadapi/editor/QyEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what it hears, in one log shared by several reactors.
struct Listener : QyEditorReactor {
  Listener(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  void Note(const std::string& what) { log->push_back(name + ":" + what); }
  void gripEditEnded(QyDbDatabase*, QyDbObjectId, int data) override {
    Note("gripEnded" + std::to_string(data));
  }
  void gripEditCancelled(QyDbDatabase*, QyDbObjectId, int) override { Note("gripCancelled"); }
  void selectModified(QyDbDatabase* database, const QyArray<QyDbObjectId>& previous,
                      const QyArray<QyDbObjectId>& current, bool flag, const QyGePoint3d*,
                      const QyGePoint3d*) override {
    Note("select" + std::to_string(current.length()));
    // Changing the selection again from here must not come back here.
    if (editor) editor->FireSelectModified(database, current, previous, flag, nullptr, nullptr);
  }
  void unknownCommand(const TCHAR*, QyArray<void*>* list) override {
    Note(list ? "unknown" : "unknown-null");
  }
  void commandWillStart(const TCHAR*) override { Note("willStart"); }
  void commandEnded(const TCHAR*) override { Note("ended"); }
  void commandCancelled(const TCHAR*) override { Note("cancelled"); }
  void commandFailed(const TCHAR*) override { Note("failed"); }

  std::vector<std::string>* log;
  std::string name;
  QyEditorImp* editor = nullptr;
};

TEST(QyEditorImp, EveryEventReachesEachReactorOnceInRegistrationOrder) {
  QyEditorImp editor;
  std::vector<std::string> log;
  Listener a(&log, "a");
  Listener b(&log, "b");
  editor.addReactor(&a);
  editor.addReactor(&b);
  editor.addReactor(&a);
  EXPECT_TRUE(editor.FireGripEditEnded(nullptr, QyDbObjectId(), 3));
  EXPECT_TRUE(editor.FireGripEditCancelled(nullptr, QyDbObjectId(), 0));
  editor.FireUnknownCommand(_T("X"), nullptr);
  editor.FireCommandWillStart(_T("LINE"));
  editor.FireCommandEnded(_T("LINE"));
  editor.FireCommandCancelled(_T("LINE"));
  editor.FireCommandFailed(_T("LINE"));
  const std::vector<std::string> want = {
      "a:gripEnded3",   "b:gripEnded3", "a:gripCancelled", "b:gripCancelled", "a:unknown-null",
      "b:unknown-null", "a:willStart",  "b:willStart",     "a:ended",         "b:ended",
      "a:cancelled",    "b:cancelled",  "a:failed",        "b:failed"};
  EXPECT_EQ(log, want);
  log.clear();
  editor.removeReactor(&a);
  editor.removeReactor(&a);
  editor.FireCommandEnded(_T("LINE"));
  EXPECT_EQ(log, std::vector<std::string>{"b:ended"});
}

TEST(QyEditorImp, ASelectionChangedWhileHeardStartsNoNestedRound) {
  QyEditorImp editor;
  std::vector<std::string> log;
  Listener a(&log, "a");
  Listener b(&log, "b");
  a.editor = &editor;
  editor.addReactor(&a);
  editor.addReactor(&b);
  QyArray<QyDbObjectId> before;
  QyArray<QyDbObjectId> after;
  after.append(QyDbObjectId());
  EXPECT_TRUE(editor.FireSelectModified(nullptr, before, after, true, nullptr, nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"a:select1", "b:select1"}));
  // The guard is down again afterwards.
  log.clear();
  EXPECT_TRUE(editor.FireSelectModified(nullptr, after, before, false, nullptr, nullptr));
  EXPECT_EQ(log, (std::vector<std::string>{"a:select0", "b:select0"}));
}

TEST(QyEditorImp, WithoutReactorsTheGripAndSelectionFiringsStillAnswerTrue) {
  QyEditorImp editor;
  QyArray<QyDbObjectId> none;
  EXPECT_TRUE(editor.FireGripEditEnded(nullptr, QyDbObjectId(), 0));
  EXPECT_TRUE(editor.FireGripEditCancelled(nullptr, QyDbObjectId(), 0));
  EXPECT_TRUE(editor.FireSelectModified(nullptr, none, none, false, nullptr, nullptr));
  editor.FireCommandWillStart(_T("LINE"));
}

}  // namespace
