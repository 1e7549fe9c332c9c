#pragma once
// The floating frame of the aerial view, with its title "鸟瞰视图" (or the language's), holding
// one aerial view window for the document.
#include "drawcore/commands/CKvViewAidFrame.h"

class CDsViewerClientDialog;
class KvDocArx;

class CDsViewerDialog : public CKvViewAidFrame {
 public:
  explicit CDsViewerDialog(KvDocArx* document);
  CDsViewerClientDialog* View() const;
};
