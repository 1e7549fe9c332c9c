#pragma once
// The flags of every document, made with the document for the control that owns its database;
// when the document goes they are taken off the control without a repaint and deleted.
#include "drawcore/commands/AsdkDataManager.h"
#include "plugins/sampleapp/CDrawFlag.h"

class CDrawFlagContainer : public AsdkDataManager<CDrawFlag*> {
 public:
  CDrawFlagContainer() = default;
  // What is still kept is left alone: the controls it was drawn in may be gone.
  ~CDrawFlagContainer() override = default;
  CDrawFlagContainer(const CDrawFlagContainer&) = delete;
  CDrawFlagContainer& operator=(const CDrawFlagContainer&) = delete;

  // The document's flags, bound to the control that owns its database now.
  CDrawFlag* ForDocument(QyApDocument* document);

 protected:
  CDrawFlag* createData(QyApDocument* document) override;
  void deleteData(CDrawFlag* flags) override;
};
