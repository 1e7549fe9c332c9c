#pragma once
// The input handlers of every document (IntelliCmdDocData), one record per CAD API document,
// made with the document and deleted when it is going. One per process, there as long as the
// library is loaded.
#include "drawcore/commands/AsdkDataManager.h"

class IntelliCmdDocData;

class IntelliCmdDocDataContainer : public AsdkDataManager<IntelliCmdDocData*> {
 public:
  static IntelliCmdDocDataContainer& Get();

 protected:
  IntelliCmdDocDataContainer() = default;
  // The records of documents still there go with the library (the documents outlive it only
  // when the process ends with them).
  ~IntelliCmdDocDataContainer() override { clear(); }
  void deleteData(IntelliCmdDocData* data) override;
  // For the kernel document behind the CAD API document; null for a null document.
  IntelliCmdDocData* createData(QyApDocument* document) override;
};
