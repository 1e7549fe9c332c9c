#pragma once
// What the benchmarks of a drawing control share: a timer of mean times for cases taken in turn,
// the started drawing system with one control in a host window, the DXFs that ezdxf writes at the
// start of a run and a view filled with lines drawn straight into its display.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>

#include "platform/ui/CWnd.h"

class COcxDlg;
class InputInjector;
class QyGePoint3d;
class GraphUnitOptForSearchSpace;
class KvDocArx;
class KvViewData;

namespace kvbench {

// The mean time of the runs added so far.
struct Timer {
  double seconds = 0.0;
  long runs = 0;
  void Add(std::chrono::steady_clock::time_point start) {
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  double Get() const { return runs > 0 ? seconds / static_cast<double>(runs) : 0.0; }
};

// The seconds since `start`.
double Seconds(std::chrono::steady_clock::time_point start);

// Makes the document's view of width x height pixels at one drawing unit a pixel, the origin at
// its lower left; null when no view comes. The CAD API starts before the document is made.
KvViewData* OpenPixelView(KvDocArx& doc, int width, int height);

// Both mean times in milliseconds under their names and their ratio (first / second).
void SetRatioCounters(benchmark::State& state, const char* firstName, const Timer& first,
                      const char* secondName, const Timer& second);

// The summary line "first a ms, second b ms, ratio r" once the second has runs.
void PrintRatio(const char* firstName, const Timer& first, const char* secondName,
                const Timer& second);

// The main of a benchmark that times two works in turn over one scene: the scene is made before
// the cases run and freed after the summary line.
template <class Scene>
int RunInTurn(int argc, char** argv, Scene& (*scene)(), const char* firstName, const Timer& first,
              const char* secondName, const Timer& second) {
  benchmark::Initialize(&argc, argv);
  scene();
  benchmark::RunSpecifiedBenchmarks();
  PrintRatio(firstName, first, secondName, second);
  delete &scene();
  benchmark::Shutdown();
  return 0;
}

// Makes one control of the size in `parent` of the started drawing system; aborts when none
// comes.
COcxDlg* MakeControl(CWnd& parent, int width, int height);
// Frees the control, stops the drawing system and destroys `parent`.
void StopControl(COcxDlg* control, CWnd& parent);

// Dispatches the posted messages for `seconds`, a millisecond's sleep between rounds: long
// enough for a new control to complete its creation on its timer (rebuilding the view's display)
// before anything is timed.
void SettleControl(double seconds = 0.3);
// Takes the posted messages as a running drag's message cycle does, without waiting: the view's
// messages go to the current cycle, the others on as usual.
void DrainToMessageCycle();

// One timed step of a running drag: the injected mouse move to the drawing point `target` of the
// document's view, taken through the drag's message cycle; the time goes to `timer`.
void TimedDragMove(InputInjector& input, KvDocArx& document, const QyGePoint3d& target,
                   Timer& timer);
// Aborts, saying both points, when the drag's point `got` lies more than a unit from `target` in
// x or y.
void RequireDraggedTo(const QyGePoint3d& got, const QyGePoint3d& target);

// Writes the ezdxf script into `folder` and runs it as `script path count`; aborts on failure.
void WriteDrawing(const std::string& folder, const char* script, const std::string& path,
                  int count);

// A scratch folder under /tmp named from `prefix` with the profile in it, the started system and
// one control in a visible host window; all undone and removed at the end.
class ControlBenchScene {
 public:
  ControlBenchScene(const char* prefix, int width, int height);
  ~ControlBenchScene();
  ControlBenchScene(const ControlBenchScene&) = delete;
  ControlBenchScene& operator=(const ControlBenchScene&) = delete;

  KvDocArx* Document() const;

  std::string folder;
  CWnd host;
  COcxDlg* control = nullptr;
};

// Draws lines with the builder from the random source within a view of w by h drawing units.
using DrawLines = std::function<void(GraphUnitOptForSearchSpace& builder, std::mt19937& random,
                                     double w, double h)>;

// Zooms the document's view to one drawing unit a pixel from the origin, empties its display and
// has `draw` draw red lines straight into it, on a random source seeded with 83.
void FillLines(KvDocArx* document, const DrawLines& draw);
// FillLines with `count` short lines at random places in the view, each end within 20 units of
// the other in x and y.
void FillShortLines(KvDocArx* document, int count);

}  // namespace kvbench
