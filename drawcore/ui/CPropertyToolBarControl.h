#pragma once
// The keeper of a control window's property boxes: the layer, colour and linetype boxes that a
// tool bar definition places on the control's bars. It makes each box at most once, keeps them
// in step with the current layer, colour and linetype of its document (it hears the document's
// database), and shows what the current selection holds (through the one process-wide
// CPropertyToolBarControlReactor). It owns the boxes and the layer box's state pictures.
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"

class CComboBox;
class CFont;
class CImageList;
class CLayerComboBox;
class CLineTypeComboBox;
class CWnd;
class KvColorComboBox;
class KvDocArx;
class KvDocBase;

class CPropertyToolBarControl : public QyDbDatabaseReactor {
 public:
  // Every box's control id, styles and drop-down height; their widths.
  static constexpr UINT kBoxId = 149;
  static constexpr int kDropHeight = 700;
  static constexpr int kLayerWidth = 250;
  static constexpr int kColorWidth = 120;
  static constexpr int kLineTypeWidth = 180;

  // Hears the document's database from the start.
  explicit CPropertyToolBarControl(KvDocArx* document);
  ~CPropertyToolBarControl() override;
  CPropertyToolBarControl(const CPropertyToolBarControl&) = delete;
  CPropertyToolBarControl& operator=(const CPropertyToolBarControl&) = delete;

  // The toolbar control of the document; null for a document of none.
  static CPropertyToolBarControl* OfDocument(KvDocBase* document);

  // Each makes its box on the tool bar with the font and answers it; null when the box exists
  // already (a second item of the kind gets none) or its window cannot be made.
  KvColorComboBox* CreateColorComboBox(CWnd* toolbar, CFont* font);
  CLayerComboBox* CreateLayerComboBox(CWnd* toolbar, CFont* font);
  CLineTypeComboBox* CreateLineTypeComboBox(CWnd* toolbar, CFont* font);

  // Destroys the three boxes and empties their slots (the bars that held them go).
  void DestroyBoxes();
  // Every box shows the current setting again (after the bars were built).
  void RefreshAll();
  // The boxes show the layer, colour and linetype the entities share; blank where they differ,
  // the current settings for no entities.
  void ShowSelectionProperties(const QyArray<QyDbObjectId>& ids);
  // A blank box shows the current setting again (before every command).
  void ClearMixedState();

  void headerSysVarChanged(const QyDbDatabase* database, LPCTSTR name, bool success) override;
  void objectModified(const QyDbDatabase* database, QyDbObjectId id) override;

  KvDocArx* Document() const { return m_document; }
  CLayerComboBox* LayerBox() const { return m_layerBox.get(); }
  KvColorComboBox* ColorBox() const { return m_colorBox.get(); }
  CLineTypeComboBox* LineTypeBox() const { return m_lineTypeBox.get(); }

 private:
  // Makes the box's window on the tool bar with the common parameters and the font.
  static bool MakeWindow(CComboBox& box, CWnd* toolbar, CFont* font, int width);

  KvDocArx* m_document;
  std::unique_ptr<CImageList> m_layerImages;
  std::unique_ptr<CLayerComboBox> m_layerBox;
  std::unique_ptr<KvColorComboBox> m_colorBox;
  std::unique_ptr<CLineTypeComboBox> m_lineTypeBox;
};
