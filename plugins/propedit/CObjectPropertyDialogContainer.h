#pragma once
// The palettes of the documents: each document gets its palette, for the control that shows
// its database, when the document manager announces it or on the first request, and loses it
// when the document is about to be destroyed.
#include "drawcore/commands/AsdkDataManager.h"

namespace KvPropEdit {

class CObjectPropertyDialog;

class CObjectPropertyDialogContainer : public AsdkDataManager<CObjectPropertyDialog*> {
 public:
  CObjectPropertyDialogContainer() = default;
  ~CObjectPropertyDialogContainer() override;

 protected:
  void deleteData(CObjectPropertyDialog* palette) override;
  // Null for a document whose database no control shows.
  CObjectPropertyDialog* createData(QyApDocument* document) override;
};

}  // namespace KvPropEdit
