#pragma once
// The flashing manager of every document, made with the document (or on first use) and deleted
// when the document is going. One per process, there as long as the library is loaded; it is
// also the flashing service the control installs for the folders below.
#include "drawcore/commands/AsdkDataManager.h"
#include "drawcore/core/KvDrawServices.h"

class CKvTwinkleManager;
class KvDocBase;

class CKvTwinkleManagerDataContainer : public AsdkDataManager<CKvTwinkleManager*>,
                                       public KvFlashService {
 public:
  static CKvTwinkleManagerDataContainer& Get();
  // The document's manager when it has one; null otherwise (nothing is made).
  CKvTwinkleManager* Find(KvDocBase* document);
  // The document's manager, made now when it has none; null for a document outside the CAD
  // API's list.
  CKvTwinkleManager* Of(KvDocBase* document);

  bool IsFlashing(KvDocBase* document, const QyDbObjectId& entity) override;

 protected:
  CKvTwinkleManagerDataContainer() = default;
  ~CKvTwinkleManagerDataContainer() override { clear(); }
  void deleteData(CKvTwinkleManager* manager) override;
  CKvTwinkleManager* createData(QyApDocument* document) override;
};
