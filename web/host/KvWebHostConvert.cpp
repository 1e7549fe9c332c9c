#include "web/host/KvWebHostConvert.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "base/core/KvError.h"
#include "kernel/core/CInformationFaceObserver.h"
#include "server/drawcore/KvDraw.h"
#include "server/drawcore/KvDrawCallbacks.h"
#include "server/drawcore/KvDrawServer.h"
#include "server/fileio/KvFileCompressAhead.h"
#include "server/fileio/KvFileOpt.h"
#include "platform/server/KvStringConvert.h"
#include "web/webscene/KvDrawAppDelegate.h"
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/RqDoInternal.h"

namespace kvwebhost {

namespace {

// Tells the progress stream how far the reader has come, each tenth of the document's progress
// bar, so that a long read shows itself on the terminal.
class ProgressPrinter : public IKvInformationFaceObserver {
 public:
  explicit ProgressPrinter(std::ostream& out) : m_out(out) {}
  void OnNotify(const stuInformationFaceInfo* info) override {
    if (info == nullptr || info->showProgressBar == 0 || info->showRange == 0) return;
    // Tenths of the way: a few lines, however many steps the bar has.
    const unsigned percent =
        info->showPos >= info->showRange
            ? 100u
            : 10u * static_cast<unsigned>(10.0 * info->showPos / info->showRange);
    if (percent == m_last || percent == 0) return;
    m_last = percent;
    m_out << "  reading " << percent << "%" << std::endl;
  }

 private:
  std::ostream& m_out;
  unsigned m_last = ~0u;
};

// The reader's reason is in the system code page; the terminal reads UTF-8.
std::string ErrorText(const char* what, const std::string& path) {
  std::string text = std::string(what) + " " + path;
  const KvStringA reason = Kv::ErrObj().Get();
  if (!reason.empty()) text += ": " + KvStringConvert::AnsiToUtf8(reason.c_str());
  return text;
}

}  // namespace

KvWebHostConversion ConversionNames(const std::string& source, const std::string& folder) {
  const std::filesystem::path path(source);
  std::string stem = path.filename().string();
  const auto dot = stem.rfind('.');
  if (dot != std::string::npos && dot != 0) stem.erase(dot);
  KvWebHostConversion names;
  names.served = stem + ".dwg";
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  names.background = prefix + names.served + ".kvb";
  names.sketch = prefix + names.served + ".kvs";
  names.webGl = names.background + ".wg";
  return names;
}

bool ConvertDrawing(const std::string& source, const std::string& folder, std::ostream& progress,
                    KvWebHostConversion& names, std::string& error) {
  names = ConversionNames(source, folder);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(source, ec)) {
    error = "no such file " + source;
    return false;
  }
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    error = "cannot make the folder " + folder;
    return false;
  }
  Rq::DoInternal(true);
  KvDrawServer* server = KvDraw::getServer();
  if (server == nullptr) {
    error = "the drawing server did not start";
    return false;
  }
  // The document's information face owns the printer once it is installed.
  IKvInformationFaceObserver* printer = new ProgressPrinter(progress);
  if (!KvDraw::SetKvInformationFaceObserver(server->getBackgroundOcx(), printer)) delete printer;

  progress << "converting " << source << std::endl;
  Kv::ErrObj().Clear();
  // The background file's compression runs on a thread of its own while the WebGL file is made
  // from the same drawing; both are told once the background file is whole.
  std::optional<KvFileCompressAhead> ahead(std::in_place);
  const bool converted = server->convertBackgroundFile(source.c_str(), names.background.c_str());
  IKvInformationFaceObserver* none = nullptr;
  KvDraw::SetKvInformationFaceObserver(server->getBackgroundOcx(), none);
  if (!converted) {
    error = ErrorText("cannot convert", source);
    ahead.reset();
    std::filesystem::remove(names.background, ec);
    return false;
  }

  // What the background sends, stored beside it: the viewer replays it instead of rebuilding
  // the drawing's buffers at every open. Without the WebGL file module there is none, and the
  // viewer opens the background file itself.
  KvDrawAppDelegate::getInstance()->set2dMode(true);
  const std::string drawing = names.background.substr(0, names.background.size() - 4);
  const bool webGl = Rq::WriteKvWebGlFile(drawing.c_str(), true, false, nullptr, false);
  KvDrawAppDelegate::getInstance()->set2dMode(false);
  const Qycore::ErrorStatus compressed = ahead->wait();
  ahead.reset();
  if (compressed != Qycore::eOk) {
    error = "cannot convert " + source + ": " + KvFileOpt::SaveStatusText(compressed);
    std::filesystem::remove(names.background, ec);
    std::filesystem::remove(names.webGl, ec);
    return false;
  }
  progress << "wrote " << names.background << std::endl;
  if (webGl) {
    // The viewer replays the WebGL file only when it is not older than the background; the
    // background, compressed on its own thread, may be finished after it.
    std::filesystem::last_write_time(names.webGl, std::filesystem::file_time_type::clock::now(),
                                     ec);
    progress << "wrote " << names.webGl << std::endl;
  } else {
    std::filesystem::remove(names.webGl, ec);
    progress << "no WebGL file written" << std::endl;
  }

  // The user's additions start from an empty drawing of their own.
  Kv::ErrObj().Clear();
  if (!server->openFile("") || !server->saveFile(names.sketch.c_str(), false)) {
    error = ErrorText("cannot write", names.sketch);
    std::filesystem::remove(names.background, ec);
    std::filesystem::remove(names.sketch, ec);
    std::filesystem::remove(names.webGl, ec);
    return false;
  }
  progress << "wrote " << names.sketch << std::endl;
  return true;
}

}  // namespace kvwebhost
