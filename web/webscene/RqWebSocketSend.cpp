/*
 * Builds the text messages for the browser and hands them to the data transfer manager.
 * GetJsonString puts the frame together from the fields at the moment of the call, so the index
 * has to be set before Send. ModifyDatabaseIndex relies on that frame layout to patch a text
 * already framed. MakeDisplayRange writes only a payload, with its numbers going through
 * RqFormatFixed; the caller still has to wrap it in a message.
 */
#include "web/webscene/RqWebSocketSend.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <string_view>

#include "platform/server/KvStringConvert.h"
#include "platform/server/KvStringUtils.h"
#include "web/webscene/KvWebDataTransferManager.h"

namespace {
// The packet and text format version the browser checks.
constexpr int kFormatVersion = 3;

// A text as a JSON string, quotes included, escaped by the same writer as the layer list.
std::string JsonString(const std::string& text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  // The length is passed explicitly, so a zero byte inside the text is escaped and does not end
  // it.
  writer.String(text.c_str(), rapidjson::SizeType(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}
}  // namespace

std::string RqFormatFixed(double value) {
  // to_chars ignores the locale, where printf would write a decimal comma in some.
  char text[400];
  // The largest double has 309 digits before the point; with sign, point and six decimals that is
  // 317 characters, which fits the buffer.
  const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return KvStringUtils::Format("%f", value);
  // A zero's sign, or a value too small to show, must not change the text: a view replayed
  // from its stored file and the same view rebuilt from the drawing send the same bytes.
  if (text[0] == '-' &&
      std::string_view(text + 1, result.ptr).find_first_not_of("0.") == std::string_view::npos)
    return std::string(text + 1, result.ptr);
  // -0.5 gets here with its sign because of the 5; -0.0000001 is written as "-0.000000" and has
  // already left above as "0.000000".
  return std::string(text, result.ptr);
}

RqWebSocketSend::RqWebSocketSend(Type type, const std::string& payload, bool convertToUtf8)
    : type_(type), payload_(payload), convertToUtf8_(convertToUtf8) {}

RqWebSocketSend::RqWebSocketSend(RqWebSocketSend&& other) noexcept
    : type_(other.type_),
      payload_(std::move(other.payload_)),
      convertToUtf8_(other.convertToUtf8_),
      databaseIndex_(other.databaseIndex_) {
  // A moved-from string holds an unspecified value, so it is emptied explicitly. The type, the
  // index and the conversion flag stay in the source.
  other.payload_.clear();
}

RqWebSocketSend& RqWebSocketSend::operator=(RqWebSocketSend&& other) noexcept {
  // Without this test, assigning an object to itself would clear its own payload.
  if (this != &other) {
    type_ = other.type_;
    payload_ = std::move(other.payload_);
    other.payload_.clear();
    convertToUtf8_ = other.convertToUtf8_;
    databaseIndex_ = other.databaseIndex_;
  }
  return *this;
}

void RqWebSocketSend::Init(Type type, const std::string& payload, bool convertToUtf8) {
  type_ = type;
  payload_ = payload;
  convertToUtf8_ = convertToUtf8;
}

std::string RqWebSocketSend::GetJsonString() const {
  // Index 2 and type 11 give "000200000011". The widths are minimums, so the header is 12
  // characters long for indices up to 9999.
  std::string framed = KvStringUtils::Format("%04d%08d", int(databaseIndex_), int(type_));
  framed += payload_;
  if (convertToUtf8_) return KvStringConvert::AnsiToUtf8(framed);
  return framed;
}

Qycore::ErrorStatus RqWebSocketSend::Send() const {
  return KvWebDataTransferManager::getInstance()->SendDataText(GetJsonString());
}

Qycore::ErrorStatus RqWebSocketSend::Send(Type type, const std::string& payload,
                                          bool convertToUtf8) {
  return RqWebSocketSend(type, payload, convertToUtf8).Send();
}

bool RqWebSocketSend::ModifyDatabaseIndex(std::string& text, int index) {
  if (text.size() < 5) return false;
  // Only the index changes: stamping 3 on "000000000011{}" gives "000300000011{}".
  text = KvStringUtils::Format("%04d", index) + text.substr(4);
  return true;
}

std::string RqWebSocketSend::MakeDisplayRange(const QyGePoint3d& first, const QyGePoint3d& second,
                                              const QyGeMatrix3d& deviceToWorld,
                                              const std::list<KvStringA>& layouts,
                                              double viewAngle) {
  std::string layoutList;
  for (const KvStringA& name : layouts) {
    // JsonString returns at least the two quotes, so an empty list text means the first name,
    // which brings the opening bracket. Names A and B give ["A","B"].
    layoutList += layoutList.empty() ? "[" : ",";
    layoutList += JsonString(name);
  }
  // Without names no bracket has been opened yet, so both are written here.
  layoutList += layoutList.empty() ? "[]" : "]";

  std::string matrix;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      if (!matrix.empty()) matrix += ',';
      // The row runs fastest: entry[0][3] is the thirteenth number, not the fourth.
      matrix += RqFormatFixed(deviceToWorld.entry[row][column]);
    }
  }

  // Corner coordinates are JSON strings, while the matrix and the view angle are bare numbers: (1,
  // 2.5, 0) gives ["1.000000","2.500000","0.000000"].
  const auto corner = [](const QyGePoint3d& point) {
    return "[\"" + RqFormatFixed(point.x) + "\",\"" + RqFormatFixed(point.y) + "\",\"" +
           RqFormatFixed(point.z) + "\"]";
  };
  return "{\"pt1\":" + corner(first) + ",\"pt2\":" + corner(second) + ",\"DToWMat\":[" + matrix +
         "],\"ver\":" + std::to_string(kFormatVersion) + ",\"layout\":" + layoutList +
         ",\"viewangle\":" + RqFormatFixed(viewAngle) + "}";
}
