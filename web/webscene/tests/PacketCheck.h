#pragma once
// Reads a built packet, packed as it is sent, back through the independent reader and hands the
// summary to the test as a RapidJSON document.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "web/webscene/RqWebSocketSendBlob.h"
#include "web/webscene/tests/PacketReader.h"
#include "web/wire/KvWireMessage.h"

namespace webtest {

// The summary of the packet, or a document holding the reader's complaint as a string.
inline rapidjson::Document ReadPacket(const RqWebSocketSendBlob& blob) {
  rapidjson::Document document;
  if (blob.GetPacket() == nullptr || blob.GetPacketSize() == 0) {
    document.SetString("no bytes");
    return document;
  }
  // The packet as a viewer without the column form is sent it.
  const std::string message = kvwire::PackPacket(blob.GetPacket(), blob.GetPacketSize(), false);
  const auto* bytes = reinterpret_cast<const uint8_t*>(message.data());
  const std::string output = RunPython(kPacketReader, Bytes(bytes, uint32_t(message.size())),
                                       std::to_string(blob.GetPacketSize()));
  if (document.Parse(output.c_str()).HasParseError() || !document.IsObject())
    document.SetString(output.c_str(), rapidjson::SizeType(output.size()), document.GetAllocator());
  return document;
}

inline std::vector<double> Numbers(const rapidjson::Value& array) {
  std::vector<double> numbers;
  for (const auto& v : array.GetArray()) numbers.push_back(v.GetDouble());
  return numbers;
}

}  // namespace webtest

// Stops the test when the reader refused the packet, showing why.
#define ASSERT_PACKET_READ(document) \
  ASSERT_TRUE((document).IsObject()) << ((document).IsString() ? (document).GetString() : "")
