/*
 * Starts the drawing system, registers the tools directly without loading a module, and gives each
 * test a fresh control with its database. Tests put entities into model space with Add and collect
 * ids by class with Of. Registration comes before the control is made and is undone before the
 * system stops.
 */
#pragma once
// A started drawing system with one control and the express tools registered from the
// plug-in's objects, and what the comment tests make and read.
#include <gtest/gtest.h>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/extools/ExToolsRegistration.h"
#include "plugins/extools/KvCommentEntity.h"

class CommentTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    extools::RegisterAll();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }
  void TearDown() override {
    extools::UnregisterOnUnload();
    ControlTest::TearDown();
  }

  QyDbObjectId Add(QyDbDatabase* into, QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(into->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    // The new entity is still open after the append. Closing it lets tests open it again by id;
    // the raw pointer must not be used afterwards.
    entity->close();
    return id;
  }

  // The model space's entities of the class.
  template <class T>
  static std::vector<QyDbObjectId> Of(QyDbDatabase* db) {
    std::vector<QyDbObjectId> ids;
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    // The caller owns the iterator handed out by newIterator, so it is deleted on leaving.
    std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (T::cast(entity.object()) != nullptr) ids.push_back(id);
    }
    return ids;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};
