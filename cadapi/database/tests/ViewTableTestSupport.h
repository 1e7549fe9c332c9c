/*
 * Registers a listener that counts view record closes and remembers the last record, around a
 * database built anew for each test. Helpers find the active viewport record and its
 * implementation object.
 */
#pragma once
// A database whose view records are watched on close, for the view table's tests.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

class CloseCounter : public IQyDbAbstractViewTableRecordCloseEvent {
 public:
  void OnClose(QyDbAbstractViewTableRecord* record) override {
    ++closes;
    last = record;
  }
  int closes = 0;
  QyDbAbstractViewTableRecord* last = nullptr;
};

class ViewRecordInDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Program();
    db = std::make_unique<QyDbDatabase>(false, false);
    Kv::SetViewRecordCloseEvent(&listener);
  }
  void TearDown() override {
    // Unregistered before the database goes, so closes during its destruction do not reach the
    // listener.
    Kv::SetViewRecordCloseEvent(nullptr);
    db.reset();
  }
  QyDbObjectId ActiveId() {
    QyDbObjectPointer<QyDbViewportTable> table(db->imp()->viewportTableId());
    QyDbObjectId id;
    EXPECT_EQ(table->getAt(_T("*Active"), id), Qycore::eOk);
    return id;
  }

  // The record pointer ends its life on return, so the result is good only while the database
  // keeps the record; null when it does not open.
  static QyDbAbstractViewTableRecordImp* ViewImpOf(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbViewportTableRecord> record(id);
    return record.openStatus() == Qycore::eOk ? record->viewImp() : nullptr;
  }

  std::unique_ptr<QyDbDatabase> db;
  CloseCounter listener;
};
