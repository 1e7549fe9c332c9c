#pragma once
// A small object class with filed fields, a second class for type tests, and a fixture with an
// id list and a database link that records what the protocol tells the database.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/KvServices.h"
#include "platform/win/CString.h"

class TestItem : public QyDbObject {
  QYRX_DECLARE_MEMBERS(TestItem)
 public:
  int32_t value() const {
    assertReadEnabled();
    return m_value;
  }
  void setValue(int32_t value) {
    modifyStep();
    m_value = value;
  }
  CString name() const { return m_name; }
  void setName(const CString& name) {
    modifyStep();
    m_name = name;
  }
  QyDbObjectId reference() const { return m_reference; }
  void setReference(const QyDbObjectId& id) {
    modifyStep();
    m_reference = id;
  }
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;

 private:
  int32_t m_value = 0;
  CString m_name;
  QyDbObjectId m_reference;
};

class TestOther : public QyDbObject {
  QYRX_DECLARE_MEMBERS(TestOther)
 public:
  // As a persistent reactor: the objects it heard modified.
  void modified(const QyDbObject* object) override { heard.push_back(object); }
  // The objects it heard closed (itself among them when it is closed).
  void objectClose(const QyDbObject* object) override { closed.push_back(object); }
  std::vector<const QyDbObject*> heard;
  std::vector<const QyDbObject*> closed;
};

// Everything the protocol told the database.
class RecordingLink : public KvObjectDatabaseLink {
 public:
  void setModified(QyDbDatabase*) override { ++modifiedMarks; }
  void objectModified(QyDbDatabase*, const QyDbObjectId& id) override {
    objectModifiedIds.push_back(id);
  }
  bool undoRecording(QyDbDatabase*) override { return recording; }
  void undoAdded(QyDbDatabase*, const QyDbObjectId&) override { ++added; }
  void undoPartialEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items) override;
  void undoEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items) override;
  void undoErase(QyDbDatabase*, const QyDbObjectId&, KvIdList*, QyRxClass*, resbuf* items) override;
  Qycore::ErrorStatus cloneAdd(QyDbObject* owner, QyDbObject* clone) override;

  bool recording = false;
  int modifiedMarks = 0;
  int added = 0;
  int erases = 0;
  std::vector<QyDbObjectId> objectModifiedIds;
  // Item counts of the before images handed over.
  std::vector<int> editItemCounts;
  KvIdList* cloneList = nullptr;
};

class ObjectStore : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new item added to the list and closed.
  QyDbObjectId AddClosed(int32_t value = 0);

  int databaseStandIn = 0;
  QyDbDatabase* database() { return reinterpret_cast<QyDbDatabase*>(&databaseStandIn); }
  RecordingLink link;
  KvIdList* list = nullptr;

 private:
  // The recording link stands for the database while the test runs.
  std::optional<KvScopedService<KvObjectDatabaseLink>> m_linkInstalled;
};
