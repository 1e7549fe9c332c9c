#pragma once
// The batch print settings of every open document: an entry is made when a document is made
// (or first asked for) and goes with the document. The program keeps one for its whole life,
// listening to the document manager from its construction.
#include "cadshell/batch/NewBatchPrintData.h"
#include "drawcore/commands/AsdkDataManager.h"

class NewBatchPrintDataContainer : public AsdkDataManager<NewBatchPrintData*> {
 public:
  NewBatchPrintDataContainer();
  ~NewBatchPrintDataContainer() override;

  // The program's container: the first one made while none is; null before.
  static NewBatchPrintDataContainer* Instance();

  // The document's settings, made with the defaults on first access.
  NewBatchPrintData* DataForDocument(QyApDocument* document) { return docData(document); }
  // The settings of the document manager's current document; null without one.
  NewBatchPrintData* DataForCurrentDocument();

 protected:
  void deleteData(NewBatchPrintData* data) override;
  NewBatchPrintData* createData(QyApDocument* document) override;
};
