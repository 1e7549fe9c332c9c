/*
 * Turns laid-out runs into fragments of the text entity. Positions arrive relative to the origin
 * held in the format, in the coordinates of the text's frame, and the matrix takes them out of it.
 * Matrix and code page must therefore be set before the first run arrives.
 */
#include "cadapi/text/MTextFragmentOutput.h"

#include <utility>

#include "cadapi/text/QyDbMText.h"

void MTextFragmentOutput::addRun(const QyGePoint3d& position, const MTextFormat& format,
                                 const QyGeVector3d& underline) {
  QyDbMTextFragment fragment;
  // The matrix is applied to the sum, since position and origin are both in frame coordinates.
  const QyGePoint3d local(format.origin[0] + position.x, format.origin[1] + position.y,
                          format.origin[2] + position.z);
  fragment.location = m_matrix * local;
  // The underline's ends are the location moved by the frame's axes.
  const QyGeMatrix3d& m = m_matrix;
  const QyGeVector3d down(m(0, 1) * underline.y, m(1, 1) * underline.y, m(2, 1) * underline.y);
  const QyGeVector3d along(m(0, 0) * underline.x, m(1, 0) * underline.x, m(2, 0) * underline.x);
  fragment.underlineStart = fragment.location + down;
  fragment.underlineEnd = fragment.underlineStart + along;
  fragment.text = MTextRunText(format.text, m_codePage);
  fragment.fontFile = format.fontFile;
  fragment.bigFontFile = format.bigFontFile;
  fragment.typeface = format.typeface;
  // A name present in both fields is kept as the typeface only.
  if (!fragment.typeface.IsEmpty() && fragment.typeface == fragment.fontFile)
    fragment.fontFile.Empty();
  fragment.bold = format.bold != 0;
  fragment.italic = format.italic != 0;
  fragment.height = format.height;
  fragment.widthFactor = format.widthFactor;
  fragment.obliqueAngle = format.obliqueAngle;
  if ((format.flags & MTextFormat::kUnderline) != 0)
    fragment.flags |= QyDbMTextFragment::kUnderlined;
  if ((format.flags & MTextFormat::kOverline) != 0) fragment.flags |= QyDbMTextFragment::kOverlined;
  if (format.rgb == -1) {
    // 256 by layer, 0 by block, 1 to 255 the table colour, anything larger black.
    fragment.color.setColorIndex(static_cast<uint16_t>(format.colorIndex & 0xFFFF));
  } else {
    const auto word = static_cast<uint32_t>(format.rgb);
    // A word below 0x1000000 is a bare rgb value and gets the by-colour kind in its top byte; a
    // larger one already has a top byte and passes unchanged.
    fragment.color.setColor(word < 0x1000000u ? (word | (uint32_t{QyCmColor::kByColor} << 24))
                                              : word);
  }
  addFragment(std::move(fragment));
}

void MTextFragmentOutput::addLine(const QyGePoint3d&, const QyGePoint3d&) {}

void MTextFragmentOutput::addMask(const QyGePoint3d (&corners)[4]) {
  // Without a text there is nothing to keep the corners with; addFragment drops its fragment
  // likewise.
  if (m_text == nullptr) return;
  for (const QyGePoint3d& corner : corners)
    m_text->mtextImp()->m_maskCorners.push_back(m_matrix * corner);
}

void MTextFragmentOutput::addFragment(QyDbMTextFragment fragment) {
  if (m_text != nullptr) m_text->mtextImp()->AddTextFragment(std::move(fragment));
}
