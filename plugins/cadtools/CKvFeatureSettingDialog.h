#pragma once
// The feature match: which properties of the source entity are copied onto the targets (one
// switch a property, kept in the application profile, all on at first), the dialog that
// chooses them and shows the source's values, and the two commands.
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/UiResources.h"

class QyDbEntity;

namespace cadtools {

class CKvFeatureSettingDialog : public CDialog {
 public:
  enum : UINT {
    IDD = 15048,
    kColor = 2000,
    kLayer = 2001,
    kLinetype = 2002,
    kLinetypeScale = 2003,
    kLineWeight = 2004,
    kTransparency = 2005,
    kDimension = 2006,
    kPolyline = 2007,
    kText = 2008,
    kHatch = 2009,
    kFirstUnsupported = 2010,
    kThickness = 2016,
    kSwatch = 15130,
    kColorName = 15065,
    kLayerName = 15066,
    kLinetypeName = 15067,
    kLinetypeScaleValue = 15068,
    kLineWeightValue = 15069,
    kTransparencyValue = 15070,
    kOk = 15123,
    kCancel = 15124,
  };

  // Reads the switches from the profile; no source yet.
  CKvFeatureSettingDialog();
  // Takes the highlight off the source.
  ~CKvFeatureSettingDialog() override;
  static UiDialogTemplate Template();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Asks for the source entity; false when none was chosen.
  virtual bool selectSource();
  // Asks for targets, or "S" for the dialog, until a selection is confirmed or ended.
  virtual void targetLoop();
  virtual void disableUnsupported();
  virtual void readSwitchesFromProfile();
  virtual void writeSwitchesToProfile();
  virtual void readSwitchesFromChecks();
  virtual void setChecksFromSwitches();

  // Whether the property of the check box id is copied: the first item of the id decides.
  bool isChecked(UINT id) const;
  // " " and the line of active switches on the command line.
  void printActive() const;
  // Copies the checked properties of the source onto the target, which the caller has open
  // for write; the source is only read.
  void matchTarget(QyDbEntity& target) const;

  std::vector<uint64_t> m_switches;
  int64_t m_source = 0;
  // The source's colour, which the swatch stands for.
  COLORREF m_swatchColour = 0;

 private:
  void ShowSourceValues();
};

void FeatureMatch();
void FeatureSetting();

}  // namespace cadtools
