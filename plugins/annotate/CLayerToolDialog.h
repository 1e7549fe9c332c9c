#pragma once
// The layer tool of a control's dock bar: the drawing's layers with their visibility and colour,
// each switched on or off or given another colour with one click, all turned off or on at once
// or inverted, and the control's own layer manager and pick-to-turn-off command a button away.
// The list shows the drawing as of its last fill; a change made in the panel changes the list
// and the drawing together.
#include "cadapi/runtime/QyCmColor.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/UiResources.h"

class CLayerToolDialog : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(CLayerToolDialog)

 public:
  enum : UINT {
    IDD = 3008,
    kImagesBitmap = 3009,
    kListFrame = 5001,
    kManager = 5002,
    kAllOffOn = 5003,
    kInvert = 5004,
    kPickOff = 5005,
    kList = 8001,
  };
  enum Column : int { kName = 0, kVisible = 1, kColor = 2 };
  enum Image : int { kOn = 0, kOff = 1 };

  CLayerToolDialog();
  ~CLayerToolDialog() override;

  bool createPanel(CWnd* parent) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The panel's dialog template and the bitmap of its two images (on, off).
  static UiDialogTemplate Template();
  static UiImage Images();

  CMyListCtrl& List() { return m_list; }
  // The list made anew from the layer table of the panel's control's drawing; empty without one.
  void FillLayerList();
  // What the list is told for one of its events.
  LRESULT OnListEvent(const MyListEvent& event);
  // Every layer off, or on again when the button says so; the button then says the other.
  void AllOffOrOn();
  // Every listed layer's visibility inverted, as the list shows it.
  void InvertLayers();

 private:
  LRESULT ToggleVisibility(int row, int col);
  void ChangeColor(int row);
  void SetRowColor(int row, const QyCmColor& color);
  void Send(const wchar_t* command);

  CMyListCtrl m_list;
  CImageList m_images;
};

namespace annotate {
// "Kv_LayerTool": the layer tool of the current control shown, made when needed, or hidden.
void LayerToolCommand();
// "Kv_callKvLayerManager": the control's layer manager, then the layer tool filled again.
void CallLayerManagerCommand();
// "Kv_callSelOffLayer": the control's pick-to-turn-off command, then the layer tool filled again.
void CallSelOffLayerCommand();
// "Kv_RLayer": every layer of the shown layer tool inverted; nothing while it is hidden.
void InvertLayersCommand();
}  // namespace annotate
