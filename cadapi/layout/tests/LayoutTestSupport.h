#pragma once
// What the layout tests share: a database with paper layouts to add, boxes that give extents
// and draw their outline, and a kernel document with a view that the database is shown in
// (installed as the database's document on demand).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"

class KvDocBase;

class LayoutTestBox : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(LayoutTestBox)
 public:
  LayoutTestBox() = default;
  LayoutTestBox(double x0, double y0, double x1, double y1) : m_min(x0, y0, 0), m_max(x1, y1, 0) {}
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  bool worldDraw(QyGiWorldDraw* draw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

 private:
  QyGePoint3d m_min{0, 0, 0};
  QyGePoint3d m_max{1, 1, 0};
};

class LayoutTest : public ::testing::Test {
 protected:
  static constexpr int kViewWidth = 400;
  static constexpr int kViewHeight = 300;

  void SetUp() override;
  // The database goes before the document: the layouts' displays live in its table.
  void TearDown() override;

  // A new paper-space block and a layout of the name showing it, in the dictionary; the layout
  // stays closed. The block's id goes to `block` when asked for.
  QyDbObjectId AddPaperLayout(LPCTSTR name, QyDbObjectId* block = nullptr);
  // A box appended to the block and closed.
  QyDbObjectId AddBox(const QyDbObjectId& block, double x0, double y0, double x1, double y1);
  // The model layout of the database.
  QyDbObjectId ModelLayout() const;
  // The layout's implementation object, reached without opening it.
  static QyDbLayoutImp* ImpOf(const QyDbObjectId& layoutId);
  // Makes a document with a view of kViewWidth x kViewHeight and lets it show the database.
  void ShowInDocument();

  static KvDocBase* FindDocument(QyDbDatabase* database, QyDbObjectId& currentSpace);
  // The test's document is the document of its database once it is shown.
  class TestDocuments : public KvDatabaseDocumentService {
   public:
    KvDocBase* DocumentOf(QyDbDatabase* database, QyDbObjectId& currentSpace) override {
      return FindDocument(database, currentSpace);
    }
  };
  TestDocuments m_documents;
  std::optional<KvScopedService<KvDatabaseDocumentService>> m_documentsInstalled;

  std::unique_ptr<QyDbDatabase> db;
  KvDocBase* doc = nullptr;
};
