#pragma once
// An outgoing web-socket text: a type, a database index and a payload (JSON or a plain status
// text), framed as "%04d%08d" (index, then type) followed by the payload, and sent through the
// data transfer manager. Also builds the display-range JSON and re-stamps the index of a stored
// framed text.
#include <cstdint>
#include <list>
#include <string>

#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/KvStringA.h"

class RqWebSocketSend {
 public:
  enum Type : int32_t {
    kInvalid = -1,
    kDisplayRange = 11,
    kLayerData = 13,
    kProgressStart = 15,
    kProgressEnd = 16,
    kFilePartList = 18,
  };

  RqWebSocketSend() = default;
  RqWebSocketSend(Type type, const std::string& payload, bool convertToUtf8);
  RqWebSocketSend(const RqWebSocketSend&) = default;
  RqWebSocketSend(RqWebSocketSend&& other) noexcept;
  RqWebSocketSend& operator=(const RqWebSocketSend&) = default;
  RqWebSocketSend& operator=(RqWebSocketSend&& other) noexcept;

  // Sets type, payload and conversion; the database index stays.
  void Init(Type type, const std::string& payload, bool convertToUtf8);
  void setDatabaseIndex(uint32_t index) { databaseIndex_ = index; }

  // The framed text: header and payload, converted to UTF-8 as a whole when asked.
  std::string GetJsonString() const;
  // Offers the framed text to the process-wide manager's send rule: 0 when sent or taken by a
  // proxy, the host's status otherwise (1 without a host manager).
  Qycore::ErrorStatus Send() const;
  // A message of database index 0 built and sent at once.
  static Qycore::ErrorStatus Send(Type type, const std::string& payload, bool convertToUtf8);

  // The display-range JSON: both corners as quoted texts, the device-to-world matrix column by
  // column, the packet format version, the layout names (escaped as JSON strings) and the view
  // angle. Numbers carry six decimals and a point whatever the process's locale.
  static std::string MakeDisplayRange(const QyGePoint3d& first, const QyGePoint3d& second,
                                      const QyGeMatrix3d& deviceToWorld,
                                      const std::list<KvStringA>& layouts, double viewAngle);
  // Replaces the four index digits of a framed text; false (text unchanged) below 5 bytes.
  static bool ModifyDatabaseIndex(std::string& text, int index);

 private:
  Type type_ = kInvalid;
  std::string payload_;
  bool convertToUtf8_ = false;
  uint32_t databaseIndex_ = 0;
};

// A number as "%f" writes it in the C locale: fixed, six decimals, a point.
std::string RqFormatFixed(double value);
