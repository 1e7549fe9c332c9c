#pragma once
// One compiled SHX file: a shape file or shape font, a unifont, a big font or the linetype
// shape file "ltypeshp.shx". The file stays open while the instance lives; shapes are read
// when first asked for, turned into stroke records (polylines with integer points and
// sampled circular arcs, in shape units from the shape's start point, at twice the file's own
// size) and cached by shape number until Close.
//
// The bytes come from files that nobody vouches for: every read is bounded by the file and by
// the definition's own length, a pen-down run longer than the point buffer continues in a new
// record, subshape chains stop at a fixed depth and one shape draws a bounded number of
// subshapes in all.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kernel/core/KvKernelCurves.h"
#include "kernel/core/KvKernelPlatform.h"
#include "kernel/fonts/KvShxData.h"

class KvShxFile {
 public:
  enum ShxFileFormat {
    kShapeFormat = 0,     // shape file or shape font
    kUnifontFormat = 1,   // unifont
    kBigfontFormat = 2,   // big font
    kLtypeShpFormat = 3,  // "ltypeshp.shx"
  };
  enum ShxFileLanguage {
    kSingleByteLanguage = 0,
    kDoubleByteLanguage = 1,
  };
  enum ShxFileVersion {
    kShapes10 = 0,  // shape file, header version digit "0"
    kShapes11 = 1,  // shape file, header version digit "1"
    kUnifontVersion = 2,
    kBigfontVersion = 3,
    kLtypeShpVersion = 4,
  };

  // Points of a pen-down run kept before it is written out as a record, and sample points
  // kept of one arc.
  static constexpr int kMaxShapePoints = 800;
  // Bytes of the largest definition that is read.
  static constexpr int kMaxShapeBytes = 4096;
  // Subshape calls nested deeper than this draw nothing, so a shape that calls itself ends.
  static constexpr int kMaxSubshapeDepth = 8;
  // Subshape calls of one shape, its subshapes' own included, beyond which they draw nothing:
  // without a bound, a shape that calls itself a few times at each depth is redrawn
  // exponentially often.
  static constexpr int kMaxSubshapeCalls = 64;

  KvShxFile();
  virtual ~KvShxFile();
  KvShxFile(const KvShxFile&) = delete;
  KvShxFile& operator=(const KvShxFile&) = delete;

  // Reads the header and the index; false when the file cannot be opened, is of no known
  // kind or yields no index entry.
  bool Open(const KvStringA& path);
  // Closes the file, empties the index and frees every cached shape. The name map stays
  // until the next Open.
  void Close();

  // The strokes of one shape with its advance, height and spread; null when the index lacks
  // the shape or when it draws nothing (the outputs are set whenever the shape could be
  // read). The records stay valid until Close.
  const stuShxPline* Get(unsigned short code, int& width, int& height, int& extent);
  // The same, telling a shape that draws nothing (a space) from one the font lacks: true when
  // the shape could be read, with its strokes, null for none.
  bool Find(unsigned short code, int& width, int& height, int& extent, const stuShxPline*& plines);

  // The shape number of a named shape (shape files and the linetype file only); code is 0
  // when the name is not known.
  bool GetQwmFormSymbolName(KvStringA name, unsigned short& code) const;

  int GetAscend() const { return m_ascend; }
  int GetDescend() const { return m_descend; }
  double GetSpaceWidth() const { return m_spaceWidth; }
  ShxFileVersion GetShxFileVersion() const { return m_version; }
  ShxFileFormat GetShxFileFormat() const { return m_format; }

  // Recognises the kind of an open file, read from its start.
  static bool GetFormatLanguage(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                                ShxFileVersion& version, int& ascend, int& descend);
  static bool CheckEShape(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                          ShxFileVersion& version, int& ascend, int& descend);
  static bool CheckUnifont(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                           int& ascend, int& descend);
  static bool CheckBIGFONT(KvFile* file, ShxFileFormat& format, ShxFileLanguage& language,
                           int& ascend, int& descend);

  // The index builders; true when the index map ends up non-empty.
  static bool DealShapeFile(KvFile* file, std::map<uint16_t, stuShxIndex>& index,
                            std::map<KvStringA, uint16_t>& names);
  static bool DealUnifontFile(KvFile* file, std::map<uint16_t, stuShxIndex>& index);
  static bool DealBigfontFile(KvFile* file, std::map<uint16_t, stuShxIndex>& index);
  static bool DealLtypeShpFile(KvFile* file, std::map<uint16_t, stuShxIndex>& index,
                               std::map<KvStringA, uint16_t>& names);

  // Reads one definition and generates it; false when the index lacks it, it is too long
  // or it cannot be read.
  bool GetCall(unsigned short code, int& width, bool keepPosition, double scale,
               ShxFileFormat format, stuShxPline*& plines, int& extent);
  // The shape interpreter over the definition `bytes` (index.length of them, name first):
  // prepends its records to plines. Always true.
  bool RealGenShape(const unsigned char* bytes, const stuShxIndex& index, int& width,
                    bool keepPosition, double scale, ShxFileFormat format, stuShxPline*& plines,
                    int& extent);

  // Replaces points by the samples of an arc (radians, counter-clockwise from start to end),
  // chords within the error of a 5 degree step; a radius of zero gives the centre alone.
  bool DisperseArc(QyGePoint3d centre, double radius, double startAngle, double endAngle,
                   QyArray<QyGePoint2d>& points);
  // Records the first kMaxShapePoints samples as an arc record (when there are at least 2)
  // and widens the x range by them.
  void AddShxArcPointData(const QyArray<QyGePoint2d>& points, stuShxPline*& plines, double& maxX,
                          double& minX, double centreX, double centreY, double radius,
                          double startAngle, double endAngle);
  // Start angle in degrees of a bulge arc over the chord (dx, dy) with the included angle
  // (degrees).
  static double GetStartAngle(double dx, double dy, double includedAngle, signed char bulge);

  // Frees every record of the shape's list and their arrays; the head pointer is not changed.
  static void FrreShxData(const stuShxData& data);

  // Truncation toward zero that is defined for every double: values beyond the 32-bit range
  // are held at its ends and NaN gives 0 (positions and scales from damaged files can be
  // anything).
  static int32_t TruncateToInt(double value);

  // Makes a record of `count` points copied from the arrays (int32 for pointType 0, double
  // for 1) and prepends it to the list.
  static void PrependRecord(stuShxPline*& plines, int32_t pointType, uint32_t count, const void* x,
                            const void* y);

 private:
  friend class KvShxFilesManage;
  struct ShapeRun;

  void ApplyFileTables(const KvStringA& name);
  void MoveBy(ShapeRun& run, double dx, double dy);
  bool Displacements(ShapeRun& run, const unsigned char* bytes, int length, int& pos, bool skip);
  bool Bulges(ShapeRun& run, unsigned char op, const unsigned char* bytes, int length, int& pos,
              bool skip);
  void OctantArc(ShapeRun& run, const unsigned char* operands);
  void FractionalArc(ShapeRun& run, const unsigned char* operands);
  void BulgeArc(ShapeRun& run, signed char dx, signed char dy, signed char bulge);
  void RunArc(ShapeRun& run, double centreX, double centreY, double radius, double a0, double a1,
              bool clockwise);
  void Subshape(ShapeRun& run, unsigned short number, int& width, stuShxPline*& plines,
                int& extent);

  std::map<uint16_t, stuShxIndex> m_indexMap;
  // The shape numbers of the index, so that a code the file lacks (most codes of a text
  // asked of its big font) is turned away without a search.
  std::bitset<65536> m_indexed;
  std::map<uint16_t, stuShxData> m_cache;
  // The cached shapes by number, 256 numbers to a page, a page made when first needed: text
  // asks for its characters at random, and a search of the cache costs more than the rest.
  using CachePage = std::array<const stuShxData*, 256>;
  std::array<std::unique_ptr<CachePage>, 256> m_cachePages;
  std::unique_ptr<KvFile> m_file;
  ShxFileFormat m_format = kShapeFormat;
  ShxFileLanguage m_language = kSingleByteLanguage;
  ShxFileVersion m_version = kShapes10;
  int32_t m_ascend = 1;
  int32_t m_descend = 1;
  int32_t m_fixedWidth = -1;
  double m_spaceWidth = 0.5;
  std::map<KvStringA, uint16_t> m_nameMap;

  // The pen position that a shape shares with the subshapes it calls, the depth of the
  // current subshape chain and the subshapes the shape has called so far.
  double m_penX = 0.0;
  double m_penY = 0.0;
  int m_depth = 0;
  int m_subshapeCalls = 0;
  // Arc samples of the shape being generated.
  QyArray<QyGePoint2d> m_arcPoints;
  QyArray<double> m_arcParams;

  static unsigned char m_readbuf[32];
};
