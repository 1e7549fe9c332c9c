#pragma once
// A fixed list of line weights (hundredths of a millimetre; -1 ByLayer, -2 ByBlock, -3 the
// default), each with a sample band as thick as the weight at the sample scale, for dialogs:
// the owner reads the choice.
#include <cstdint>
#include <vector>

#include "drawcore/ui/KvOwnerDrawComboBase.h"

class CBitmap;
class CDC;

class KvLineWidthComboBox : public KvOwnerDrawComboBase {
 public:
  static constexpr int kByLayer = -1;
  static constexpr int kByBlock = -2;
  static constexpr int kDefault = -3;
  // The sample area runs from x 2 to 66; the text from 66.
  static constexpr int kSampleLeft = 2;
  static constexpr int kSampleWidth = 64;
  static constexpr int kTextLeft = 66;

  KvLineWidthComboBox();
  // Every weight of the list, each with its text and its value as item data.
  void FillLineWdith(double scale);
  void SelectLineWidth(int value);
  // The selected weight; -1 with nothing selected (as for ByLayer).
  int GetCurLineWdith() const;
  // The text the weight is listed with.
  static CString WidthText(int value);
  const std::vector<int32_t>& Widths() const { return m_widths; }
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 protected:
  // A width x height sample on a near-white ground: one black pixel line across the middle for
  // a thickness up to 1, else a black band of that many rows about the middle.
  void CreatePrvView(int thickness, int width, int height, CBitmap& bitmap, CDC* dc) const;

 private:
  std::vector<int32_t> m_widths;
  double m_scale = 0.1;
};
