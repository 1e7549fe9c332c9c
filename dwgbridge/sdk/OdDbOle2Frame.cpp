#include "dwgbridge/sdk/OdDbOle2Frame.h"

#include <algorithm>
#include <string>

#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

constexpr std::size_t kChunkBytes = 127;

}  // namespace

// The document: its count, checked against the chunks the data can still hold, the chunks,
// which may not run past the count, and the closing "OLE".
struct OdDbOle2FrameCodec {
  static bool read(OdDbObject* obj, const OdDxfTag& tag, OdDxfIn& in) {
    auto* frame = static_cast<OdDbOle2Frame*>(obj);
    switch (tag.code) {
      case 90: {
        const int32_t count = in.toInt32(tag);
        if (count < 0 || static_cast<std::size_t>(count) > in.groupsLeft(tag) * kChunkBytes)
          in.fail(tag, "a count beyond the data left");
        frame->m_declared = static_cast<std::size_t>(count);
        frame->m_document.clear();
        frame->m_document.reserve(frame->m_declared);
        return true;
      }
      case 310: {
        if (tag.value.size() % 2 != 0) in.fail(tag, "a binary chunk of odd length");
        if (frame->m_document.size() + tag.value.size() / 2 > frame->m_declared)
          in.fail(tag, "binary data beyond its count");
        for (std::size_t k = 0; k + 1 < tag.value.size(); k += 2) {
          uint64_t b = 0;
          if (!OdDbHandle::parse(tag.value.substr(k, 2), b))
            in.fail(tag, "a binary chunk that is not hexadecimal");
          frame->m_document.push_back(static_cast<uint8_t>(b));
        }
        return true;
      }
      case 1:
        return tag.value == "OLE";
      default:
        return false;
    }
  }
  static void write(const OdDbObject* obj, OdDxfOut& out) {
    static const char kHex[] = "0123456789ABCDEF";
    const auto* frame = static_cast<const OdDbOle2Frame*>(obj);
    out.writeInt(90, static_cast<long long>(frame->m_document.size()));
    for (std::size_t at = 0; at < frame->m_document.size(); at += kChunkBytes) {
      std::string hex;
      const std::size_t end = std::min(frame->m_document.size(), at + kChunkBytes);
      for (std::size_t k = at; k < end; ++k) {
        hex += kHex[frame->m_document[k] >> 4];
        hex += kHex[frame->m_document[k] & 15];
      }
      out.write(310, hex);
    }
    out.write(1, "OLE");
  }
};

#define ODDB_CURRENT_CLASS OdDbOle2Frame
ODDB_DEFINE_FIELDS(OdDbOle2Frame, ODDB_OLE2FRAME_FIELDS, &OdDbOle2FrameCodec::read,
                   &OdDbOle2FrameCodec::write)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbOle2Frame, OdDbEntity, 74, "OLE2FRAME", OdDbOle2Frame::fieldTable())

void OdDbOle2Frame::position(OdRectangle3d& rectangle) const {
  rectangle.upLeft = m_upperLeft;
  rectangle.lowRight = m_lowerRight;
  if (m_haveCorners) {
    rectangle.upRight = m_upperRight;
    rectangle.lowLeft = m_lowerLeft;
  } else {
    rectangle.upRight = OdGePoint3d(m_lowerRight.x, m_upperLeft.y, m_upperLeft.z);
    rectangle.lowLeft = OdGePoint3d(m_upperLeft.x, m_lowerRight.y, m_lowerRight.z);
  }
}

void OdDbOle2Frame::setPosition(const OdRectangle3d& rectangle) {
  m_upperLeft = rectangle.upLeft;
  m_upperRight = rectangle.upRight;
  m_lowerRight = rectangle.lowRight;
  m_lowerLeft = rectangle.lowLeft;
  m_haveCorners = true;
}

void OdDbOle2Frame::getCompoundDocument(OdStreamBuf& stream) const {
  if (!m_document.empty()) stream.putBytes(m_document.data(), m_document.size());
}

void OdDbOle2Frame::setCompoundDocument(uint32_t size, OdStreamBuf& stream) {
  const uint64_t left = stream.length() - std::min(stream.length(), stream.tell());
  if (size > left) throw OdError(eInvalidInput, "a document beyond the stream");
  std::vector<uint8_t> bytes(size);
  if (size != 0 && stream.getBytes(bytes.data(), size) != size)
    throw OdError(eInvalidInput, "a document beyond the stream");
  m_document = std::move(bytes);
}
