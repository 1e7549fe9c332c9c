#pragma once
// The CAD API started and the system said to be initialised, with one document whose view lives in
// a host window standing in for its control window; the document is the active one and its database
// the working one. Commands are typed on the document's command line through the input injector.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CWnd.h"
#include "platform/win/CString.h"

class KvDocArx;
class KvUndo;

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Types the text and Enter, then Enter alone `repeats` times, and runs the messages they
  // give; the command line's output meanwhile.
  CString Type(const std::wstring& text, int repeats = 0);
  // The names of the undo boundaries of the working database, oldest first.
  std::vector<CString> UndoBoundaries() const;
  // The command history, most recent first.
  std::vector<CString> History() const;

  // Serves the document's database as the working one.
  class WorkingDatabase : public KvActiveDocument {
   public:
    explicit WorkingDatabase(KvDocArx*& doc) : m_doc(doc) {}
    QyDbDatabase* workingDatabase() override;

   private:
    KvDocArx*& m_doc;
  };

  std::unique_ptr<kvtest::TempFolder> folder;
  CWnd host;
  KvDocArx* doc = nullptr;
  KvUndo* undo = nullptr;
  WorkingDatabase working{doc};
  std::unique_ptr<KvScopedService<KvActiveDocument>> installed;
};
