#pragma once
// Pattern line generation: every definition line of a hatch spans a family of parallel lines
// across the hatch's box; each line is cut by the boundary into filled intervals by the
// even-odd rule over all boundary edges, interrupted inside text boxes, broken into dashes,
// and every piece becomes one segment of the output.
//
// It is a scan-line method in hatch-plane coordinates: positions across the lines are
// measured along the family's normal, positions along a line as parameters from the line's
// origin. One generator serves one run on the calling thread and keeps nothing afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include "cadapi/hatch/KvHatchPatternLine.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvLineSeg.h"

class CHpFillLineVector;
class CHpInstance;
class CHpLineStyle;
class QyGeMatrix3d;

class CHpCreate {
 public:
  using PointChains = std::vector<QyArray<QyGePoint2d>>;

  // Most lines of one family; a denser family is skipped whole.
  static constexpr int32_t kMaxLinesPerFamily = 10001;
  // Most dashes of one definition line that are used.
  static constexpr int kMaxDashes = 100;

  // The lists stay the caller's and must outlive the generator. Boundary chains are every
  // edge that can cut a line (consecutive points); text-box polygons interrupt the lines.
  CHpCreate(const std::vector<GraphUnitOpt::stuLoop>& loops, const PointChains& chains,
            const PointChains& textBoxes, double minX, double minY, double maxX, double maxY,
            const std::vector<KvHatchPatternLine>& definitions);
  virtual ~CHpCreate();
  CHpCreate(const CHpCreate&) = delete;
  CHpCreate& operator=(const CHpCreate&) = delete;

  // The fill drawing's entry. False, with the output untouched, for no loop polygon or a box
  // of zero width or height; otherwise the output is emptied and filled by RunDefinitions.
  static bool GeneratePatternSegments(const std::vector<GraphUnitOpt::stuLoop>& loops,
                                      const PointChains& chains, const PointChains& textBoxes,
                                      double minX, double minY, double maxX, double maxY,
                                      const std::vector<KvHatchPatternLine>& definitions,
                                      std::vector<Kv::stuLineSeg>& output,
                                      const QyGeMatrix3d* plane, double elevation);

  // Generates every family in order, appending to the output. True when at least one family
  // was generated without failure; a failed family leaves what it emitted and the next one
  // still runs.
  bool RunDefinitions(std::vector<Kv::stuLineSeg>& output, const QyGeMatrix3d* plane,
                      double elevation);

  // Per family (the current definition line's base point, offset and direction must be set).
  bool SetUpFamily();
  bool GenerateFamily();
  bool CollectCrossings();
  bool CutTextBoxes();

  int32_t FirstIndex() const { return m_firstIndex; }
  int32_t LastIndex() const { return m_lastIndex; }

 private:
  // The line number of a point, clamped to the family and counted from its first line.
  int32_t LineNumberOf(double across) const;
  void FreeLines();

  double m_tolerance = 1e-6;  // how far a boundary point exactly on a line is moved
  CHpLineStyle* m_lineStyle = nullptr;
  double m_offset[2] = {0.0, 0.0};
  double m_base[2] = {0.0, 0.0};
  double m_direction[2] = {1.0, 0.0};
  double m_normal[2] = {0.0, 1.0};
  double m_baseLevel = 0.0;
  int32_t m_firstIndex = 0;
  int32_t m_lastIndex = -1;
  double m_inverseSpacing = 1.0;
  std::vector<std::unique_ptr<CHpInstance>> m_lines;
  const std::vector<GraphUnitOpt::stuLoop>* m_loops;
  const PointChains* m_chains;
  const PointChains* m_textBoxes;
  const std::vector<KvHatchPatternLine>* m_definitions;
  CHpFillLineVector* m_output = nullptr;
  double m_box[4];  // min x, max x, min y, max y
};
