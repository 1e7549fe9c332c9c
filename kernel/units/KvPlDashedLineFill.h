#pragma once
// Kind 7: a dashed wide polyline: per dash its centre segment and its filled outline, and the
// strokes of shape text of the line type. The buffer list owns every buffer; three sub-lists
// group the same buffers for index gathering and for the file record.
#include <list>

#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;

class KvPlDashedLineFill : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 7;

  explicit KvPlDashedLineFill(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  // Releases the sub-lists; the buffers go with the buffer list.
  ~KvPlDashedLineFill() override;
  int16_t GetType() const override { return kType; }

  // Gathers through the segment list, the triangle list and then the text list.
  void AddDrawIndex(KvGraphUnitDrawContent* content) override;
  // The segment list, the triangle list and the text list, each as a buffer list.
  bool WriteVbo(KvKernelFileFiler* filer) const override;
  // Reads the three lists into the sub-lists and gives their buffers to the buffer list.
  bool ReadVbo(KvKernelFileFiler* filer) override;

  // Stores the width, then per dash piece its centre segment (left out when a coordinate is
  // absent) and its outline's triangles, then the text strokes. A piece whose segment
  // cannot be stored is skipped, and so is a stroke run. True.
  bool BuildPlDashedLineFill(const SpaceData::stuPlDashedLineFillPropery* fill, double z,
                             GraphUnitOpt* builder, int32_t width);

  int32_t GetWidth() const { return m_width; }
  const KvVboList& GetSegmentList() const { return m_segments; }
  const KvVboList& GetTriangleList() const { return m_triangles; }
  const KvVboList& GetTextList() const { return m_texts; }

 protected:
  // The sub-lists refer to buffers of the buffer list; once that list has been emptied they
  // refer to nothing and are dropped.
  void DropStaleSubLists();

  int32_t m_width = 1;
  KvVboList m_segments;
  KvVboList m_triangles;
  KvVboList m_texts;
};
