#pragma once
// The look of a text as an entity describes it to the geometry sink: SHX font and big-font
// file names or a TrueType face, height, width factor, obliquing angle, tracking and the
// mirror, vertical and line flags. A plain value with no database behind it; the sink turns
// the file names into the kernel's font ids. The style also measures text.
#include "cadapi/runtime/QyRxObject.h"
#include "geometry/api/QyGePoint2d.h"

class QyGiSubEntityTraitsImp;
class QyGiWorldDraw;

class QyGiImpTextStyle {
 public:
  // The kernel's default SHX fonts, size, width factor and tracking 1, nothing else set.
  QyGiImpTextStyle();
  QyGiImpTextStyle(const QyGiImpTextStyle&) = delete;
  QyGiImpTextStyle& operator=(const QyGiImpTextStyle&) = delete;
  virtual ~QyGiImpTextStyle() = default;

  virtual void setTextSize(double size) { m_textSize = size; }
  virtual void setXScale(double scale) { m_xScale = scale; }
  virtual void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
  virtual void setTrackingPercent(double percent) { m_trackingPercent = percent; }
  virtual void setBackward(bool on) { m_backward = on; }
  virtual void setUpsideDown(bool on) { m_upsideDown = on; }
  virtual void setVertical(bool on) { m_vertical = on; }
  virtual void setUnderlined(bool on) { m_underlined = on; }
  virtual void setOverlined(bool on) { m_overlined = on; }
  virtual void setFileName(LPCTSTR name) { m_fileName = name != nullptr ? name : _T(""); }
  virtual void setBigFontFileName(LPCTSTR name) {
    m_bigFontFileName = name != nullptr ? name : _T("");
  }
  virtual double textSize() const { return m_textSize; }
  virtual double xScale() const { return m_xScale; }
  virtual double obliquingAngle() const { return m_obliquingAngle; }
  virtual double trackingPercent() const { return m_trackingPercent; }
  virtual bool isBackward() const { return m_backward; }
  virtual bool isUpsideDown() const { return m_upsideDown; }
  virtual bool isVertical() const { return m_vertical; }
  virtual bool isUnderlined() const { return m_underlined; }
  virtual bool isOverlined() const { return m_overlined; }
  virtual LPCTSTR fileName() const { return m_fileName.GetString(); }
  virtual LPCTSTR bigFontFileName() const { return m_bigFontFileName.GetString(); }
  // (width, text size) of the text in this style.
  virtual QyGePoint2d extents(LPCTSTR text) const;
  virtual int setFont(LPCTSTR face, bool bold, bool italic, int charset, int pitchAndFamily);
  virtual int font(LPCTSTR& face, bool& bold, bool& italic, int& charset,
                   int& pitchAndFamily) const;

 private:
  friend class QyGiTextStyle;
  CString m_fileName;
  CString m_bigFontFileName;
  double m_textSize = 1.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_trackingPercent = 1.0;
  bool m_backward = false;
  bool m_upsideDown = false;
  bool m_vertical = false;
  bool m_overlined = false;
  bool m_underlined = false;
  CString m_face;
  bool m_bold = false;
  bool m_italic = false;
  int32_t m_charset = 0;
  int32_t m_pitchAndFamily = 0;
};

class QyGiTextStyle : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyGiTextStyle)
 public:
  QyGiTextStyle();
  // The TrueType face stays empty; the last name is not used.
  QyGiTextStyle(LPCTSTR fileName, LPCTSTR bigFontFileName, double textSize, double xScale,
                double obliquingAngle, double trackingPercent, bool backward, bool upsideDown,
                bool vertical, bool overlined, bool underlined, LPCTSTR styleName);
  QyGiTextStyle(const QyGiTextStyle&) = delete;
  QyGiTextStyle& operator=(const QyGiTextStyle&) = delete;
  ~QyGiTextStyle() override;

  virtual void setTextSize(double size) { m_imp->setTextSize(size); }
  virtual void setXScale(double scale) { m_imp->setXScale(scale); }
  virtual void setObliquingAngle(double angle) { m_imp->setObliquingAngle(angle); }
  virtual void setTrackingPercent(double percent) { m_imp->setTrackingPercent(percent); }
  virtual void setBackward(bool on) { m_imp->setBackward(on); }
  virtual void setUpsideDown(bool on) { m_imp->setUpsideDown(on); }
  virtual void setVertical(bool on) { m_imp->setVertical(on); }
  virtual void setUnderlined(bool on) { m_imp->setUnderlined(on); }
  virtual void setOverlined(bool on) { m_imp->setOverlined(on); }
  virtual void setFileName(LPCTSTR name) { m_imp->setFileName(name); }
  virtual void setBigFontFileName(LPCTSTR name) { m_imp->setBigFontFileName(name); }
  virtual double textSize() const { return m_imp->textSize(); }
  virtual double xScale() const { return m_imp->xScale(); }
  virtual double obliquingAngle() const { return m_imp->obliquingAngle(); }
  virtual double trackingPercent() const { return m_imp->trackingPercent(); }
  virtual bool isBackward() const { return m_imp->isBackward(); }
  virtual bool isUpsideDown() const { return m_imp->isUpsideDown(); }
  virtual bool isVertical() const { return m_imp->isVertical(); }
  virtual bool isUnderlined() const { return m_imp->isUnderlined(); }
  virtual bool isOverlined() const { return m_imp->isOverlined(); }
  virtual LPCTSTR fileName() const { return m_imp->fileName(); }
  virtual LPCTSTR bigFontFileName() const { return m_imp->bigFontFileName(); }
  // Only the text is used: (width, text size).
  virtual QyGePoint2d extents(LPCTSTR text, bool raw = false, int length = -1, bool = false,
                              QyGiWorldDraw* draw = nullptr) const;
  // A non-empty face makes the sink write TrueType text. 0.
  virtual int setFont(LPCTSTR face, bool bold, bool italic, int charset, int pitchAndFamily) {
    return m_imp->setFont(face, bold, italic, charset, pitchAndFamily);
  }
  virtual int font(LPCTSTR& face, bool& bold, bool& italic, int& charset,
                   int& pitchAndFamily) const {
    return m_imp->font(face, bold, italic, charset, pitchAndFamily);
  }
  // Loads nothing: 0.
  virtual TCHAR loadStyleRec() const { return 0; }

 private:
  QyGiImpTextStyle* m_imp;
};

// Puts a viewport linetype scale in force in the traits for the life of the scope; while it is
// positive, linetype patterns are scaled with it in place of the drawing's LTSCALE.
class KvSetViewPortLinetypeSclae {
 public:
  KvSetViewPortLinetypeSclae(QyGiSubEntityTraitsImp* traits, double scale);
  KvSetViewPortLinetypeSclae(const KvSetViewPortLinetypeSclae&) = delete;
  KvSetViewPortLinetypeSclae& operator=(const KvSetViewPortLinetypeSclae&) = delete;
  ~KvSetViewPortLinetypeSclae();

 private:
  QyGiSubEntityTraitsImp* m_traits;
};
