#pragma once
// A database with layers and lines for the selection tests, and a document that shows its
// model space: the current display maps the document window (0, 0)-(1000, 800)
// onto 100 x 80 view pixels.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "geometry/api/QyGePoint3d.h"

class KvDocArx;

class SelectionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new layer, added and closed.
  QyDbObjectId AddLayer(LPCTSTR name);
  QyDbObjectId AddBlock(LPCTSTR name);
  // The entity on the layer (empty: the database's default) with the colour index (256: by
  // layer), appended to the block (null: model space) and closed.
  QyDbObjectId Add(QyDbEntity* entity, LPCTSTR layer = _T(""), uint16_t colorIndex = 256,
                   QyDbObjectId block = QyDbObjectId());
  QyDbObjectId AddLine(double x1, double y1, double x2, double y2, LPCTSTR layer = _T(""),
                       uint16_t colorIndex = 256);
  // Gives the entity extended data: the application with one string.
  void AddXData(const QyDbObjectId& id, LPCTSTR application, LPCTSTR text);

  std::unique_ptr<QyDbDatabase> db;
};

// The selection fixture's database made the active document's.
class ActiveSelectionTest : public SelectionTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The records of the block table.
  int BlockCount();

  std::unique_ptr<ActiveDrawing> active;
};

// One item of a filter list: a text, a 16-bit or 32-bit integer, a real, or no value.
struct FilterItem {
  FilterItem(int code, const TCHAR* text) : code(code), text(text) {}
  FilterItem(int code, int value) : code(code), integer(value) {}
  FilterItem(int code, double value) : code(code), real(value) {}
  explicit FilterItem(int code) : code(code) {}
  int code;
  const TCHAR* text = nullptr;
  int integer = 0;
  double real = 0.0;
};

// A filter list kept for the test and released with it.
struct FilterList {
  explicit FilterList(resbuf* list) : head(list) {}
  FilterList(std::initializer_list<FilterItem> items);
  ~FilterList() { Kv::qyutRelRb(head); }
  FilterList(const FilterList&) = delete;
  FilterList& operator=(const FilterList&) = delete;
  resbuf* head;
};

class SelectionDocumentTest : public SelectionTest {
 protected:
  static constexpr int kWidth = 100;
  static constexpr int kHeight = 80;
  static constexpr double kDocWidth = 1000.0;
  static constexpr double kDocHeight = 800.0;

  void SetUp() override;
  void TearDown() override;
  // Rebuilds the display data of model space.
  void Regen();
#ifndef KV_SERVER_FAMILY
  // Turns the picture by the twist through the view record of the active viewport: the record,
  // tied to the display for its close, pushes its window (the whole drawing window) and twist
  // into the view data.
  void ShowTwisted(double twist);
#endif

  KvDocArx* doc = nullptr;
  void* display = nullptr;
  std::unique_ptr<ActiveDrawing> active;
};
