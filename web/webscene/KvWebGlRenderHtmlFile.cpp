/*
 * Spreads a captured content over numbered files that a page can fetch singly. The constructor
 * settles the folder and title, and the three writers then produce part 1 (the index), part 2 (the
 * display range) and the messages from part 3 on. All of them go through writePart, which also
 * records the names, so calling the writers in that order keeps the list in part order.
 */
#include "web/webscene/KvWebGlRenderHtmlFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/server/KvFile.h"
#include "server/drawcore/KvDraw.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/RqWebSocketSend.h"
#include "web/wire/KvWireMessage.h"

namespace {
// The text of a message of database index 0.
std::string MessageText(RqWebSocketSend::Type type, const std::string& json) {
  RqWebSocketSend message(type, json, false);
  message.setDatabaseIndex(0);
  return message.GetJsonString();
}
}  // namespace

KvWebGlRenderHtmlFile::KvWebGlRenderHtmlFile(KvWebGlFileContentImp* target, const char* file)
    : content(target), path(file) {
  KvStringA parent;
  KvStringA extension;
  KvDraw::SplitPath(path, parent, title, extension);
  // A bare file name lies in the current folder, not in the root.
  folder = (parent.empty() ? KvStringA(".") : parent) + "/buf";
  // The error code keeps both calls from throwing. A folder that could not be made shows up later,
  // when writePart fails to open its file.
  std::error_code error;
  if (!std::filesystem::exists(folder.c_str(), error))
    std::filesystem::create_directories(folder.c_str(), error);
}

KvStringA KvWebGlRenderHtmlFile::partFileName(int part) const {
  return folder + "/$" + title + std::to_string(part) + ".wgh";
}

bool KvWebGlRenderHtmlFile::writePart(int part, const std::string& bytes, bool binary) {
  const KvStringA name = partFileName(part);
  // An earlier part of the same name goes first; the result is ignored because there may be none.
  std::remove(name.c_str());
  KvFile file;
  if (!file.Open(name.c_str(), binary ? 0x9000u : 0x5000u)) return false;
  const bool written = file.Write(bytes.data(), unsigned(bytes.size()));
  file.Close();
  if (!written) return false;
  // Listed only after a whole write, so a part that failed is never named.
  partFiles.push_back(name);
  return true;
}

bool KvWebGlRenderHtmlFile::writeIndexPart() {
  if (content == nullptr) return false;
  // The leading 0 stands for the display range, which is text, and the count adds 1 for it; the
  // index itself is not counted. Messages binary, text, binary give "[0,1,0,1]" and a count of 4.
  std::string kinds = "[0";
  for (const KvWebGlFilePacket* packet : content->packets)
    kinds += packet->data != nullptr ? ",1" : ",0";
  kinds += "]";
  const std::string json = "{\"ver\":3,\"count\":" + std::to_string(content->packets.size() + 1) +
                           ",\"type\":" + kinds + "}";
  return writePart(1, MessageText(RqWebSocketSend::kFilePartList, json), false);
}

bool KvWebGlRenderHtmlFile::writeDisplayRangePart() {
  if (content == nullptr) return false;
  const std::string json =
      RqWebSocketSend::MakeDisplayRange(content->rangeMin, content->rangeMax, content->dToLMatrix,
                                        content->layoutNames, content->viewTwist);
  return writePart(2, MessageText(RqWebSocketSend::kDisplayRange, json), false);
}

bool KvWebGlRenderHtmlFile::writePacketParts() {
  if (content == nullptr) return false;
  int part = 3;
  for (const KvWebGlFilePacket* packet : content->packets) {
    // A packet with neither bytes nor text still becomes a text part holding one space. Skipping
    // it would shift the later part numbers away from their entries in the index.
    const bool binary = packet->data != nullptr;
    // The render page reads every packet as the packet's own gzip stream.
    const std::string bytes =
        binary ? kvwire::MessageFor(kvwire::KvWireForm::kColumns, packet->data, packet->size, false)
               : (packet->text != nullptr ? *packet->text : std::string(" "));
    if (!writePart(part++, bytes, binary)) return false;
  }
  return true;
}
