#pragma once
// The layer manager (template 4039): every layer of the database as a row of a report list,
// whose name, on, colour, lock, freeze, linetype and plot cells the user changes; rows are added
// and unused layers deleted. Nothing but a deletion reaches the database before OK, which writes
// every row, reviving an erased layer of a new row's name, and regenerates the drawing when a
// freeze, plot or linetype change asks for it.
#include <memory>

#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/core/CKvDrawDialog.h"
#include "drawcore/grid/CMyListCtrl.h"
#include "platform/ui/UiResources.h"

class CButton;
class QyCmColor;
class QyDbDatabase;
class QyDbLayerTableRecord;

constexpr UINT IDD_LAYER_DIALOG = 4039;
constexpr UINT IDC_LAYERLISTPOS_STATIC = 4006;
constexpr UINT IDC_MLSTATUS_STATIC = 4078;
constexpr UINT IDC_OFF_BUTTON = 1012;
constexpr UINT IDC_REVERSE_OFF_BUTTON = 1013;
constexpr UINT IDC_ADDLAYER_BUTTON = 4030;
constexpr UINT IDC_DEL_BUTTON = 4040;
constexpr UINT IDC_LAYER_LIST = 4001;

class CLayerManagerDialog : public CKvDrawDialog {
 public:
  // The list's columns.
  enum Column : int {
    kName = 0,
    kVisible = 1,
    kColor = 2,
    kLock = 3,
    kFrozen = 4,
    kLinetype = 5,
    kPrint = 6,
  };

  CLayerManagerDialog(QyDbDatabase* database, CWnd* parent = nullptr);
  ~CLayerManagerDialog() override;

  // Enters the template again (a test that reset the templates calls it).
  static void RegisterTemplate();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

  CMyListCtrl& List() { return m_list; }

 protected:
  LRESULT OnListEvent(MyListEvent& event);
  void OnAllOnOff();
  void OnInvert();
  void OnAddLayer();
  void OnDeleteLayer();

 private:
  // One row per live layer, in table order.
  void FillRows();
  int AppendRow(const CString& name, const QyDbObjectId& id);
  // The colour cell: the colour's name and RGB, the colour word as its data.
  void SetRowColor(int row, const QyCmColor& color);
  // The linetype cell: the name, with the description after a comma when there is one, and
  // the linetype's id as its data; false when the database has no linetype of the name.
  bool SetRowLinetype(int row, const CString& name);
  void SetRowLinetype(int row, const QyDbObjectId& linetype);
  // The cell's image flips between the two.
  void Toggle(int row, int col, int first, int second);
  LRESULT OnCellClick(int row, int col);
  LRESULT OnColorButton(int row, int col);
  // The linetype selection dialog, started on the row's linetype; on OK the chosen linetype of
  // the database takes the cell.
  LRESULT OnLinetypeCell(int row);
  // Whether an entity of any block record, model and paper spaces included, is on the layer.
  bool LayerHasEntities(const QyDbObjectId& layer) const;
  // Writes the row to its layer record (made or revived for a new row); true when a change
  // asks for regeneration. `added` gets the id of a layer made or revived.
  bool WriteRow(int row, QyDbObjectId& added);
  QyDbObjectId MakeOrReviveLayer(const CString& name);
  bool WriteLayer(int row, QyDbLayerTableRecord& layer);
  int Message(const CString& text, UINT buttons);

  QyDbDatabase* m_pDatabase;
  CMyListCtrl m_list;
  CImageList m_imageList;
  CButton* m_pOffButton = nullptr;
};
