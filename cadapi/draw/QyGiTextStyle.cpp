/*
 * Measures text in a given style and passes style values through to the object that holds them.
 * Each QyGiTextStyle owns one QyGiImpTextStyle, created in its constructors and deleted in its
 * destructor. Measuring goes to the kernel's font manager, by TrueType face or by SHX font ids.
 * The scope class at the end changes only the traits' viewport linetype scale and shares nothing
 * with the styles.
 */
#include "cadapi/draw/QyGiTextStyle.h"

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "kernel/core/KernelData.h"
#include "kernel/fonts/KvShxFilesManage.h"

QYRX_DEFINE_MEMBERS(QyGiTextStyle, QyRxObject, nullptr)

QyGiImpTextStyle::QyGiImpTextStyle()
    : m_fileName(CString(KvShxFilesManage::GetDefTxtShx().c_str())),
      m_bigFontFileName(CString(KvShxFilesManage::GetDefBigTxtShx().c_str())) {}

QyGePoint2d QyGiImpTextStyle::extents(LPCTSTR text) const {
  // Without a font manager, or with null or empty text, the width stays 0: at text size 2.5 the
  // result is (0, 2.5).
  KvShxFilesManage* manager = KernelData::Instance().m_shxFilesManager.get();
  const CStringA narrow(text != nullptr ? text : _T(""));
  double width = 0.0;
  if (manager != nullptr && !narrow.IsEmpty()) {
    // A non-empty face takes precedence over both SHX names. Obliquing, tracking, italic and the
    // vertical flag do not enter the width.
    if (!m_face.IsEmpty()) {
      width = manager->ComputeTrueTypeTextWidth(CStringA(m_face).GetString(),
                                                KvStringA(narrow.GetString()), m_bold, m_charset,
                                                m_pitchAndFamily, m_textSize, m_xScale);
    } else {
      const int64_t font =
          manager->GetIdForShxFileName(KvStringA(CStringA(m_fileName).GetString()));
      const int64_t bigFont =
          manager->GetIdForShxFileName(KvStringA(CStringA(m_bigFontFileName).GetString()));
      width = manager->ComputeShxTextWidth(narrow.GetString(), font, bigFont, m_textSize, m_xScale);
    }
  }
  return QyGePoint2d(width, m_textSize);
}

int QyGiImpTextStyle::setFont(LPCTSTR face, bool bold, bool italic, int charset,
                              int pitchAndFamily) {
  // A null face is stored as empty, which sends extents back to the SHX fonts.
  m_face = face != nullptr ? face : _T("");
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
  return 0;
}

int QyGiImpTextStyle::font(LPCTSTR& face, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const {
  // The caller gets a pointer into m_face, not a copy, so it must not outlive this object or the
  // next setFont.
  face = m_face.GetString();
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
  return 0;
}

QyGiTextStyle::QyGiTextStyle() : m_imp(new QyGiImpTextStyle()) {}

QyGiTextStyle::QyGiTextStyle(LPCTSTR fileName, LPCTSTR bigFontFileName, double textSize,
                             double xScale, double obliquingAngle, double trackingPercent,
                             bool backward, bool upsideDown, bool vertical, bool overlined,
                             bool underlined, LPCTSTR /*styleName*/)
    : m_imp(new QyGiImpTextStyle()) {
  // A null name becomes empty here, replacing the default font the member's constructor had set.
  m_imp->setFileName(fileName);
  m_imp->setBigFontFileName(bigFontFileName);
  m_imp->setTextSize(textSize);
  m_imp->setXScale(xScale);
  m_imp->setObliquingAngle(obliquingAngle);
  m_imp->setTrackingPercent(trackingPercent);
  m_imp->setBackward(backward);
  m_imp->setUpsideDown(upsideDown);
  m_imp->setVertical(vertical);
  m_imp->setOverlined(overlined);
  m_imp->setUnderlined(underlined);
}

QyGiTextStyle::~QyGiTextStyle() { delete m_imp; }

QyGePoint2d QyGiTextStyle::extents(LPCTSTR text, bool, int, bool, QyGiWorldDraw*) const {
  return m_imp->extents(text);
}

KvSetViewPortLinetypeSclae::KvSetViewPortLinetypeSclae(QyGiSubEntityTraitsImp* traits, double scale)
    : m_traits(traits) {
  if (m_traits != nullptr) m_traits->SetViewportLinetypeScale(scale);
}

KvSetViewPortLinetypeSclae::~KvSetViewPortLinetypeSclae() {
  // Being non-positive, -1.0 ends the viewport scale's effect.
  if (m_traits != nullptr) m_traits->SetViewportLinetypeScale(-1.0);
}
