#pragma once
// Reads a built packet back through the independent reader and hands the summary to the test
// as a RapidJSON document.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "web/webscene/RqWebSocketSendBlob.h"
#include "web/webscene/tests/PacketReader.h"

namespace webtest {

// The summary of the packet, or a document holding the reader's complaint as a string.
inline rapidjson::Document ReadPacket(const RqWebSocketSendBlob& blob) {
  rapidjson::Document document;
  if (blob.GetDataBuffer() == nullptr || blob.GetSize() == 0) {
    document.SetString("no bytes");
    return document;
  }
  const std::string output = RunPython(kPacketReader, Bytes(blob.GetDataBuffer(), blob.GetSize()),
                                       std::to_string(blob.GetUnZipDataSize()));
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
