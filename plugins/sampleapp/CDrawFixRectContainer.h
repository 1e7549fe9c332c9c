#pragma once
// The fixed rectangle of every document, made with the document for the control that owns its
// database and deleted when the document goes.
#include "drawcore/commands/AsdkDataManager.h"
#include "plugins/sampleapp/CDrawFixRect.h"

class CDrawFixRectContainer : public AsdkDataManager<CDrawFixRect*> {
 public:
  CDrawFixRectContainer() = default;
  // What is still kept is left alone: the controls it was drawn in may be gone.
  ~CDrawFixRectContainer() override = default;
  CDrawFixRectContainer(const CDrawFixRectContainer&) = delete;
  CDrawFixRectContainer& operator=(const CDrawFixRectContainer&) = delete;

  // The document's rectangle, bound to the control that owns its database now.
  CDrawFixRect* ForDocument(QyApDocument* document);

 protected:
  CDrawFixRect* createData(QyApDocument* document) override;
  void deleteData(CDrawFixRect* rectangle) override { delete rectangle; }
};
