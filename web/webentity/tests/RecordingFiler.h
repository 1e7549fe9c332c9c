/*
 * Writes go to two places: an override first appends a line of text to calls, then hands the value
 * to the base filer, which keeps the data for reading back after Rewind. A test can therefore
 * compare the exact sequence of items and still use the same filer as input.
 */
#pragma once
// A memory filer that also records, as text, the web-data items written through it.
#include <cstdio>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class RecordingFiler : public QyDbDwgFiler {
 public:
  Qycore::ErrorStatus writeInt8(int8_t value) override {
    calls.push_back("writeInt8 " + std::to_string(value));
    return QyDbDwgFiler::writeInt8(value);
  }
  Qycore::ErrorStatus writeInt(int value) override {
    calls.push_back("writeInt " + std::to_string(value));
    return QyDbDwgFiler::writeInt(value);
  }
  Qycore::ErrorStatus writeFloat(float value) override {
    calls.push_back("writeFloat " + Number(value));
    return QyDbDwgFiler::writeFloat(value);
  }
  Qycore::ErrorStatus writeString(const TCHAR* value) override {
    // A null pointer is recorded as (null), because appending a null character pointer to a
    // std::string is undefined.
    calls.push_back(std::string("writeString \"") + (value != nullptr ? value : "(null)") + "\"");
    return QyDbDwgFiler::writeString(value);
  }
  Qycore::ErrorStatus write3dPoint3d(const QyGePoint3d& value) override {
    calls.push_back("write3dPoint3d " + Number(value.x) + " " + Number(value.y) + " " +
                    Number(value.z));
    // Kept as full doubles for exact comparison, since the text holds nine digits.
    points.push_back(value);
    return QyDbDwgFiler::writePoint3d(value);
  }
  Qycore::ErrorStatus writeVector3d(const QyGeVector3d& value) override {
    calls.push_back("writeVector3d " + Number(value.x) + " " + Number(value.y) + " " +
                    Number(value.z));
    return QyDbDwgFiler::writeVector3d(value);
  }

  // The calls from the last "writeInt8 1" on: the web data of an entity.
  std::vector<std::string> WebData() const {
    // Searches from the back, so a later item "writeInt8 1" would become the start instead. The
    // test comes before the decrement, so index 0 is still visited and an empty list ends the
    // loop.
    for (size_t at = calls.size(); at-- > 0;)
      if (calls[at] == "writeInt8 1")
        return std::vector<std::string>(calls.begin() + at, calls.end());
    return {};
  }

  std::vector<std::string> calls;
  std::vector<QyGePoint3d> points;

 private:
  static std::string Number(double value) {
    char text[64];
    // Nine significant digits tell any two floats apart: 4.25 gives "4.25", 0.1f gives
    // "0.100000001".
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
  }
};
