#pragma once
// The host's conversion of a drawing into the files the viewer opens: a drawing a.dxf (or any
// file the drawing server reads) becomes, in the target folder, "a.dwg.kvb" (the background with
// its display data), "a.dwg.kvs" (an empty sketch) and, when the back end writes one, the
// WebGL file "a.dwg.kvb.wg". The viewer then opens "a.dwg": the back end opens every 2-D
// drawing by the name ending in ".dwg" and finds these files beside it.
#include <ostream>
#include <string>

namespace kvwebhost {

struct KvWebHostConversion {
  std::string served;      // the name the viewer opens, "a.dwg"
  std::string background;  // "<folder>/a.dwg.kvb"
  std::string sketch;      // "<folder>/a.dwg.kvs"
  std::string webGl;       // "<folder>/a.dwg.kvb.wg"
};

// The names a conversion of the source into the folder writes. The source's last extension is
// dropped from its file name; a name without one is taken whole.
KvWebHostConversion ConversionNames(const std::string& source, const std::string& folder);

// Converts the source into the folder (made when missing) with the server drawing system and
// the web back end, which it starts (Rq::DoInternal) when they are not running; the caller
// shuts them with Rq::UnInit. Steps and the reader's progress go to the progress
// stream. False, with the reader's own reason in the error text, when the source cannot be read
// or a file cannot be written; a background file written before a later step failed is removed,
// so that a failed conversion leaves nothing the viewer would open.
bool ConvertDrawing(const std::string& source, const std::string& folder, std::ostream& progress,
                    KvWebHostConversion& names, std::string& error);

}  // namespace kvwebhost
