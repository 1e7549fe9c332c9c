// The DXF reader.
#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include "dwgbridge/sdk/OdDb2dPolyline.h"
#include "dwgbridge/sdk/OdDb2dVertex.h"
#include "dwgbridge/sdk/OdDb3dPolyline.h"
#include "dwgbridge/sdk/OdDb3dPolylineVertex.h"
#include "dwgbridge/sdk/OdDbAttribute.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbComplexEntity.h"
#include "dwgbridge/sdk/OdDbDictionary.h"
#include "dwgbridge/sdk/OdDbDimension.h"
#include "dwgbridge/sdk/OdDbFaceRecord.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/sdk/OdDbPolyFaceMesh.h"
#include "dwgbridge/sdk/OdDbPolyFaceMeshVertex.h"
#include "dwgbridge/sdk/OdDbSequenceEnd.h"
#include "dwgbridge/sdk/OdDxfCodec.h"

namespace {

// The file gives angles in degrees while kAngle fields hold them multiplied by this factor, in
// radians: 90 in the file is stored as about 1.5708.
constexpr double kDegree = 3.14159265358979323846 / 180.0;
// Handles from the file at or above this are taken as missing: the reader and the writer
// number new objects above the largest handle, and must not run out of numbers.
constexpr uint64_t kHandleLimit = uint64_t{1} << 48;

// Returns a view into the caller's text, so the text must outlive the result. A carriage return is
// cut at the back only. Text of nothing but blanks gives an empty view.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Control characters travel as ^ and the character plus 64; "^ " is the caret itself.
std::string DecodeCarets(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A caret that ends the text, or that stands before a character outside '@' to '_', is no
    // escape and is copied as it stands.
    if (s[i] == '^' && i + 1 < s.size()) {
      const char n = s[i + 1];
      if (n == ' ') {
        out += '^';
        ++i;
        continue;
      }
      // For "^I" the character is 73, and 73 - 64 = 9 gives a tab; "^J" gives 10, a line feed.
      if (n >= '@' && n <= '_') {
        out += static_cast<char>(n - 64);
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Maps the $ACADVER text to the version number the reader works with. A name the table lacks is
// judged by its form: six characters starting with "AC" and sorting after "AC1032", such as
// "AC1035", count as 33, and any other text as 16. The comparison is by characters, which is the
// order of the numbers because the lengths are equal.
int VersionOf(std::string_view acadver) {
  static const std::pair<const char*, int> kVersions[] = {
      {"AC1009", 16}, {"AC1012", 19}, {"AC1014", 21}, {"AC1015", 23}, {"AC1018", 25},
      {"AC1021", 27}, {"AC1024", 29}, {"AC1027", 31}, {"AC1032", 33}};
  for (const auto& [name, number] : kVersions)
    if (acadver == name) return number;
  return acadver.size() == 6 && acadver.compare(0, 2, "AC") == 0 && acadver > "AC1032" ? 33 : 16;
}

}  // namespace

// What the reader learns about one object besides its fields.
struct OdDxfInDetail {
  static void setEntityCommon(OdDxfIn& in, OdDbEntity* e, const OdDxfTag& tag, bool& trueColor);
  // Ties a table's name in the file to the database member that holds the table's id and to the
  // classes of the table and of its records. The member is a pointer to member, so one list serves
  // any database.
  struct TableInfo {
    const char* name;
    OdDbObjectId OdDbDatabase::*member;
    OdRxClass* (*tableClass)();
    OdRxClass* (*recordClass)();
  };
  // Built on the first call and shared afterwards. readTables looks names up in it, and finish
  // walks it to create the tables that the file did not bring, so a table added here is both read
  // and guaranteed to exist.
  static const std::vector<TableInfo>& tables() {
    static const std::vector<TableInfo> list = {
        {"VPORT", &OdDbDatabase::m_viewportTable, &OdDbViewportTable::desc,
         &OdDbViewportTableRecord::desc},
        {"LTYPE", &OdDbDatabase::m_linetypeTable, &OdDbLinetypeTable::desc,
         &OdDbLinetypeTableRecord::desc},
        {"LAYER", &OdDbDatabase::m_layerTable, &OdDbLayerTable::desc, &OdDbLayerTableRecord::desc},
        {"STYLE", &OdDbDatabase::m_textStyleTable, &OdDbTextStyleTable::desc,
         &OdDbTextStyleTableRecord::desc},
        {"VIEW", &OdDbDatabase::m_viewTable, &OdDbViewTable::desc, &OdDbViewTableRecord::desc},
        {"UCS", &OdDbDatabase::m_ucsTable, &OdDbUCSTable::desc, &OdDbUCSTableRecord::desc},
        {"APPID", &OdDbDatabase::m_regAppTable, &OdDbRegAppTable::desc,
         &OdDbRegAppTableRecord::desc},
        {"DIMSTYLE", &OdDbDatabase::m_dimStyleTable, &OdDbDimStyleTable::desc,
         &OdDbDimStyleTableRecord::desc},
        {"BLOCK_RECORD", &OdDbDatabase::m_blockTable, &OdDbBlockTable::desc,
         &OdDbBlockTableRecord::desc},
    };
    return list;
  }
};

OdDxfIn::OdDxfIn(OdDbDatabase* db, const char* data, std::size_t size)
    : m_db(db), m_tags(data, size) {
  // About one object for every hundred bytes of a drawing.
  m_db->m_stubs.reserve(m_db->m_stubs.size() + size / 100);
}

// The count of told steps starts again with each meter, and the limit is set before the first step
// can be told. Passing null turns progress off.
void OdDxfIn::setProgressMeter(OdDbHostAppProgressMeter* meter) {
  m_meter = meter;
  m_metered = 0;
  if (m_meter != nullptr) m_meter->setLimit(kMeterSteps);
}

void OdDxfIn::meterTo(std::size_t position) {
  if (m_meter == nullptr || m_tags.size() == 0) return;
  // Steps due at this point of the data: byte 450 of 1000 gives 45. When 40 were told before, the
  // loop tells the 5 missing ones, so a long group that spans several steps still catches up. The
  // total never passes kMeterSteps.
  const int due = static_cast<int>(static_cast<double>(position) * kMeterSteps / m_tags.size());
  for (; m_metered < due && m_metered < kMeterSteps; ++m_metered) m_meter->meterProgress();
}

void OdDxfIn::fail(const OdDxfTag& tag, const std::string& what) const { m_tags.fail(tag, what); }

// A database without host services gets no message, and the read goes on the same way.
void OdDxfIn::warn(const OdDxfTag& tag, const std::string& what) const {
  if (m_db->appServices() != nullptr)
    m_db->appServices()->warning(OdString(what + m_tags.where(tag)));
}

std::size_t OdDxfIn::groupsLeft(const OdDxfTag& countTag) const {
  return m_tags.groupsAfter(countTag);
}

double OdDxfIn::toDouble(const OdDxfTag& tag) const { return m_tags.toDouble(tag); }

// Takes the signed and the unsigned 32-bit range alike, because files write the same bits in both
// forms: "-1" and "4294967295" both return -1. Blanks around the number and a leading plus sign
// are allowed.
int32_t OdDxfIn::toInt32(const OdDxfTag& tag) const {
  std::string_view v = Trim(tag.value);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  // Parsed in 64 bits so that a value beyond 32 bits is seen and refused instead of wrapping. The
  // test that parsing stopped at the very end refuses text such as "12.5" or "12abc".
  int64_t value = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || value < INT32_MIN ||
      value > static_cast<int64_t>(UINT32_MAX))
    fail(tag, "an integer expected for group " + std::to_string(tag.code));
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// Accepts the signed and the unsigned 16-bit range and folds the upper half into negative numbers:
// 40000 returns 40000 - 65536 = -25536.
int16_t OdDxfIn::toInt16(const OdDxfTag& tag) const {
  const int32_t v = toInt32(tag);
  if (v < -32768 || v > 65535)
    fail(tag, "a 16-bit integer expected for group " + std::to_string(tag.code));
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// Decodes carets on the bytes first and converts the characters afterwards. The result depends on
// m_utf8 and on the database's code page at the moment of the call, both of which readHeader sets,
// so a string read before those header variables is converted with the earlier settings.
OdString OdDxfIn::toString(const OdDxfTag& tag) const {
  const std::string_view v = tag.value;  // the line end is off already
  const std::string text = v.find('^') == std::string_view::npos ? std::string(v) : DecodeCarets(v);
  if (m_utf8) return OdString(text);
  return OdString::fromCodePage(text, m_db->m_codePage);
}

// Clears the target at once, so it holds the null id until finish looks the handle up. Text that
// is no handle, or handle 0, notes nothing and leaves the null id. The noted pointer is written
// through in finish, so the field must still be alive at the same address then.
void OdDxfIn::deferReference(OdDbObjectId* target, std::string_view handleText,
                             const char* expectedDxfName) {
  uint64_t h = 0;
  *target = OdDbObjectId();
  if (!OdDbHandle::parse(handleText, h) || h == 0) return;
  m_pending.push_back({target, h, expectedDxfName, nullptr});
}

// The note holds a pointer to the database's table member rather than the table's id, because the
// table may not exist yet when the name is read. finish creates missing tables before it resolves
// any name.
void OdDxfIn::deferLinetypeName(OdDbObjectId* target, const OdString& name, OdDbObject* holder) {
  *target = OdDbObjectId();
  m_pendingNames.push_back({target, &OdDbDatabase::m_linetypeTable, name, holder});
}

// Looks at the next group without using it up: the group goes into a buffer of one, and nextTag
// hands that out before it reads on. Repeated peeks return the same group. False means that the
// data has ended.
bool OdDxfIn::peekTag(OdDxfTag& tag) {
  if (!m_havePeek) {
    if (!nextTag(m_peek)) return false;
    m_havePeek = true;
  }
  tag = m_peek;
  return true;
}

bool OdDxfIn::nextTag(OdDxfTag& tag) {
  if (m_havePeek) {
    m_havePeek = false;
    tag = m_peek;
    return true;
  }
  if (!m_tags.next(tag)) return false;
  // The meter moves only when a group comes from the data. A group handed out of the peek buffer
  // was counted when it was peeked.
  meterTo(m_tags.position());
  return true;
}

// Stops in front of the next 0 group and leaves it for the caller, whose loop decides by it what
// follows. Only that 0 group proves the object complete; when the data ends first, the groups
// gathered so far are not to be used.
bool OdDxfIn::collect(std::vector<OdDxfTag>& tags) {
  tags.clear();
  OdDxfTag tag;
  while (peekTag(tag)) {
    if (tag.code == 0) return true;
    nextTag(tag);
    tags.push_back(tag);
  }
  return false;
}

void OdDxfIn::leftOut(const std::string& object) { m_cutObject = object; }

// Dispatches the sections in file order. Each section reader must stop with its ENDSEC unread,
// because the check after the dispatch consumes it. The flag started stays set from SECTION until
// ENDSEC is seen, so leaving the loop in between tells reportCut that the cut lies inside a
// section.
void OdDxfIn::read() {
  OdDxfTag tag;
  bool sawEof = false, any = false, started = false;
  std::string section, lastWhole;
  while (nextTag(tag)) {
    any = true;
    if (tag.code != 0) fail(tag, "a section expected");
    if (tag.value == "EOF") {
      sawEof = true;
      // Whatever follows EOF in the data is not read.
      break;
    }
    if (tag.value != "SECTION") fail(tag, "a section expected");
    started = true;
    OdDxfTag name;
    // With the data ending here, section is still empty while started is set, which reportCut
    // words as a cut where a section starts.
    if (!nextTag(name)) break;
    if (name.code != 2) fail(tag, "a section without a name");
    section = std::string(name.value);
    if (name.value == "HEADER")
      readHeader();
    else if (name.value == "CLASSES")
      readClasses();
    else if (name.value == "TABLES")
      readTables();
    else if (name.value == "BLOCKS")
      readBlocks();
    else if (name.value == "ENTITIES")
      readEntities(OdDbObjectId(), false);
    else if (name.value == "OBJECTS")
      readObjects();
    else
      skipSection();
    OdDxfTag end;
    if (!nextTag(end)) break;
    // Also catches a section reader that stopped early at a 0 group it does not take, such as a
    // stray object between tables.
    if (end.code != 0 || end.value != "ENDSEC") fail(end, "a section that does not end");
    // A section counts as whole only after its ENDSEC, so a cut further on is reported against the
    // right section.
    lastWhole = section;
    section.clear();
    started = false;
  }
  if (!any) fail(tag, "a file without any group");
  if (!sawEof) reportCut(started, section, lastWhole);
  // Runs for a cut file too: without it the names and handles noted so far would stay null ids,
  // and tables that every drawing has could be missing.
  finish();
}

// The data ended before EOF, between two groups: what was read stays, and the host hears where
// the file was cut, which is all a reader of the drawing can learn of what is missing.
void OdDxfIn::reportCut(bool inSection, const std::string& section, const std::string& lastWhole) {
  // For data ending within a line entity the text becomes "the file is cut short in its ENTITIES
  // section; the LINE it ends in is left out". The first case below needs no test for an empty
  // lastWhole, since it is reached only after at least one section was whole.
  std::string text = "the file is cut short ";
  if (!inSection)
    text += "after its " + lastWhole + " section, without EOF";
  else if (section.empty())
    text += "where a section starts" +
            (lastWhole.empty() ? "" : ", after its " + lastWhole + " section");
  else
    text += "in its " + section + " section";
  if (!m_cutObject.empty()) text += "; the " + m_cutObject + " it ends in is left out";
  if (m_db->m_services) m_db->m_services->warning(OdString(text));
}

void OdDxfIn::skipSection() {
  OdDxfTag tag;
  // EOF stops the skipping as well as ENDSEC. read then finds EOF where it needs ENDSEC and
  // refuses the file.
  while (peekTag(tag) && !(tag.code == 0 && (tag.value == "ENDSEC" || tag.value == "EOF")))
    nextTag(tag);
}

// A 9 group opens a variable and the groups after it are its values, chained in file order as
// result buffers. This must come before the strings of later sections are converted, since the
// version and code page are picked up here.
void OdDxfIn::readHeader() {
  OdDxfTag tag;
  OdDbHeaderVariable* current = nullptr;
  while (peekTag(tag) && tag.code != 0) {
    nextTag(tag);
    if (tag.code == 9) {
      m_db->m_header.push_back({std::string(tag.value), OdResBufPtr()});
      // Taken again after every push_back, because growing the list may move the variables and
      // leave the former pointer dangling.
      current = &m_db->m_header.back();
      continue;
    }
    if (!current) fail(tag, "a header value without a name");
    OdResBufPtr rb = OdResBuf::newRb(tag.code);
    // The kind of value follows from the group code alone, not from the variable's name.
    switch (OdDxfCode::_getType(tag.code)) {
      case OdDxfCode::Bool:
      case OdDxfCode::Integer8:
      case OdDxfCode::Integer16:
      case OdDxfCode::Integer32:
        rb->setValue(static_cast<int>(toInt32(tag)));
        break;
      case OdDxfCode::Integer64:
      // A 64-bit integer is parsed and kept as a double, like the real kinds, so whole numbers are
      // exact up to 2^53.
      case OdDxfCode::Double:
      case OdDxfCode::Angle:
        rb->setDouble(toDouble(tag));
        break;
      case OdDxfCode::Point:
        if (tag.dims == 0) fail(tag, "a point expected for group " + std::to_string(tag.code));
        rb->setPoint3d(tag.point);
        break;
      default:
        rb->setString(toString(tag));
        break;
    }
    // Takes effect on the strings that follow; those already converted are not redone. From 27 on,
    // which is AC1021, text is UTF-8 and the code page is no longer used by toString.
    if (current->name == "$ACADVER") {
      m_version = VersionOf(Trim(tag.value));
      m_utf8 = m_version >= 27;
      m_db->m_fileVersion = m_version;
      m_db->m_fileVersionName = std::string(Trim(tag.value));
    } else if (current->name == "$DWGCODEPAGE") {
      m_db->m_codePage = OdCodePage::fromDxfName(Trim(tag.value));
    }
    // The first value becomes the variable's head and each further one is linked behind the last,
    // so a variable with several groups keeps them all in order.
    if (current->value)
      current->value->last()->setNext(rb);
    else
      current->value = rb;
  }
  // The data ended inside the header: the last variable may miss a part of its value.
  if (!peekTag(tag) && current) {
    // The name has to be copied before pop_back destroys the variable that current points to. The
    // whole variable goes, not only its last value, since nothing shows how many values it should
    // have had.
    leftOut("header variable " + current->name);
    m_db->m_header.pop_back();
  }
}

// The entries are kept as plain code and text pairs without being interpreted. An entry in which
// the data ends is left out, and those before it stay.
void OdDxfIn::readClasses() {
  OdDxfTag tag;
  std::vector<OdDxfTag> tags;
  while (peekTag(tag) && tag.code == 0 && tag.value == "CLASS") {
    nextTag(tag);
    if (!collect(tags)) {
      leftOut("CLASS");
      return;
    }
    std::vector<OdDbExtraTag> cls;
    for (const auto& t : tags) {
      cls.push_back({"", t.code, std::string(t.value)});
      // A point's y and z were read with its x: they are echoed too, or the entry written back
      // would hold an x without its y, which no reader takes.
      const double axes[] = {t.point.y, t.point.z};
      // The x is already in the group's own text, so the loop starts at 1: a point read from group
      // 10 adds group 20 for y and, with three dimensions, group 30 for z.
      for (int axis = 1; axis < t.dims; ++axis) {
        char text[32];
        // to_chars writes the shortest text that reads back as the same double and adds no
        // terminating zero, so the string is built from the length it reports.
        const auto r = std::to_chars(text, text + sizeof text, axes[axis - 1]);
        cls.push_back({"", t.code + 10 * axis, std::string(text, r.ptr)});
      }
    }
    m_db->m_classes.push_back(std::move(cls));
  }
}

// Gives the object a place in the database under the handle the file names, when that is possible.
// The object has no id until this has run, so callers list it in its owner, or use it as the owner
// of others, only afterwards.
void OdDxfIn::addObject(OdDbObject* obj, OdDbObjectId owner) {
  // The handle the file gave the object (applyFields noted it).
  uint64_t handle = 0;
  // The notes are keyed by the object's address. parseObject keeps every object it makes alive, so
  // no later object can turn up at the address of one that was dropped.
  auto it = m_handles.find(obj);
  if (it != m_handles.end()) {
    handle = it->second;
    m_handles.erase(it);
  }
  if (handle != 0) {
    OdDbObjectId existing = m_db->getOdDbObjectId(OdDbHandle(handle));
    // Example: an object without a handle was numbered 1A by the reader, and later the file gives
    // 1A to a line. Erasing 1A from m_autoHandles succeeds, the earlier object moves to a new
    // handle, which is noted as the reader's own in turn, and the line keeps 1A.
    if (existing.isValid() && m_autoHandles.erase(handle)) {
      // An object the reader numbered itself gives way: nothing in the file refers to it.
      m_db->rehandle(existing.stub());
      m_autoHandles.insert(existing.getHandle().value());
    } else if (existing.isValid()) {
      // Both objects name the handle in the file, so the first keeps it and references to it lead
      // to the first.
      if (m_db->m_services)
        m_db->m_services->warning(OdString("handle " + OdDbHandle(handle).ascii() +
                                           " used twice; the later object gets a new one"));
      handle = 0;
    }
  }
  // Before the reader numbers an object itself, the database's counter is raised to the file's
  // $HANDSEED, which makes a clash with handles read later less likely. The seed is taken only
  // when it is a handle, lies below the limit and is above the present counter, so the counter
  // never goes back.
  if (handle == 0) {
    OdResBufPtr seed = m_db->getSysVar("$HANDSEED");
    uint64_t h = 0;
    if (seed && seed->restype() == 5 && OdDbHandle::parse(seed->getString().bytes(), h) &&
        h < kHandleLimit && h > m_db->m_handseed.value())
      m_db->m_handseed = OdDbHandle(h);
  }
  m_db->addOdDbObject(obj, owner, OdDbHandle(handle));
  // Remembered so that an object which the file explicitly gives this handle can still claim it.
  if (handle == 0) m_autoHandles.insert(obj->handle().value());
}

// Handles the groups common to entities of any class. The caller must have tested the code with
// IsEntityCommonCode, because a code unknown here is silently ignored. trueColor belongs to one
// entity and has to start as false for each.
void OdDxfInDetail::setEntityCommon(OdDxfIn& in, OdDbEntity* e, const OdDxfTag& tag,
                                    bool& trueColor) {
  switch (tag.code) {
    case 8:
      // Only the name is noted, since the layer may not be in the database yet. finish fills in
      // the id and creates the layer if the table lacks it.
      in.m_pendingNames.push_back({&e->m_layer, &OdDbDatabase::m_layerTable, in.toString(tag), e});
      break;
    case 6:
      in.m_pendingNames.push_back(
          {&e->m_linetype, &OdDbDatabase::m_linetypeTable, in.toString(tag), e});
      break;
    case 62:
      // A true colour wins over the index in either order: a 420 group overwrites an earlier
      // index, and the flag makes a later 62 group do nothing. A negative index is taken by its
      // size, so -3 counts as 3.
      if (!trueColor) e->m_color.setColorIndex(static_cast<int16_t>(std::abs(in.toInt16(tag))));
      break;
    case 420: {
      // The bytes are red, green and blue from the top: 16711680 is 0xFF0000 and gives 255, 0, 0.
      const uint32_t rgb = static_cast<uint32_t>(in.toInt32(tag));
      e->m_color.setRGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                        static_cast<uint8_t>(rgb));
      trueColor = true;
      break;
    }
    case 370:
      e->m_lineWeight = static_cast<OdDb::LineWeight>(in.toInt16(tag));
      break;
    case 48:
      e->m_linetypeScale = in.toDouble(tag);
      break;
    case 60:
      e->m_visibility = in.toInt16(tag) ? OdDb::kInvisible : OdDb::kVisible;
      break;
    case 440:
      e->m_transparency = OdCmTransparency(static_cast<uint32_t>(in.toInt32(tag)));
      break;
    case 67:
      // readEntities reads this flag in its append step to choose between model and paper space,
      // so it must be set before the entity is appended.
      e->m_paperSpace = in.toInt16(tag) != 0;
      break;
    default:
      break;
  }
}

// Has to list the same codes as the switch in setEntityCommon. A code only in this list would be
// swallowed without effect, and one only in the switch would never reach it.
static bool IsEntityCommonCode(int code) {
  return code == 8 || code == 6 || code == 62 || code == 420 || code == 370 || code == 48 ||
         code == 60 || code == 440 || code == 67;
}

// The marker entries of the table whose name no group 100 of the object gives.
static std::bitset<128> AbsentMarkers(const OdDbFieldTable* table,
                                      const std::vector<OdDxfTag>& tags) {
  // Starts with the bits of all marker entries set and clears the ones that a 100 group names; one
  // such group clears every entry of that name. Bits are table positions, so the table may have at
  // most 128 entries, which applyFields checks before it calls this.
  std::bitset<128> absent;
  if (table == nullptr) return absent;
  for (std::size_t k = 0; k < table->count; ++k)
    absent[k] = table->defs[k].kind == OdDbFieldKind::kMarker;
  for (const OdDxfTag& t : tags)
    if (t.code == 100)
      for (std::size_t k = 0; k < table->count; ++k)
        if (absent[k] && t.value == table->defs[k].marker) absent[k] = false;
  return absent;
}

// The first field of [first, last) not taken yet that takes the code; with `absent`, only one
// in a part whose marker is absent. The table's count when there is none.
static std::size_t FreeField(const OdDbFieldTable* table, std::size_t first, std::size_t last,
                             int code, const std::bitset<128>& used,
                             const std::bitset<128>* absent) {
  // With a set of absent markers, nothing is offered until the range reaches a marker entry whose
  // bit is set, and the next marker entry decides anew.
  bool open = absent == nullptr;
  for (std::size_t k = first; k < last; ++k) {
    const OdDbFieldDef& def = table->defs[k];
    if (def.kind == OdDbFieldKind::kMarker) {
      if (absent != nullptr) open = absent->test(k);
      continue;
    }
    // Used fields are passed over, so with two fields of code 40 in the part, the first 40 group
    // fills the first and the second 40 group fills the second. Hook entries never match, as they
    // hold no plain value.
    if (open && def.kind != OdDbFieldKind::kHook && !used.test(k) && def.code == code) return k;
  }
  return table->count;
}

// The groups the entity part may hold besides the common ones: paper space layout, material,
// plot style, shadows, colour name, proxy graphics and owner references.
static bool IsEntityPartCode(int code) {
  if (IsEntityCommonCode(code)) return true;
  switch (code) {
    case 92:
    case 160:
    case 284:
    case 310:
    case 330:
    case 347:
    case 348:
    case 360:
    case 380:
    case 390:
    case 410:
    case 430:
      return true;
    default:
      return false;
  }
}

// One group of extended data as a result buffer; null for a code that is none of them.
OdResBufPtr OdDxfIn::extendedDataItem(const OdDxfTag& tag) {
  OdResBufPtr rb = OdResBuf::newRb(tag.code);
  switch (tag.code) {
    case 1001:
      rb->setString(toString(tag));
      // Collected so that finish can register the application, even when the APPID table has no
      // record for it.
      m_apps.insert(rb->getString().utf8());
      break;
    case 1000:
    case 1002:
    case 1003:
      rb->setString(toString(tag));
      break;
    case 1005:
      // A handle in extended data stays text as it stands in the file. It is neither decoded nor
      // noted for resolution.
      rb->setString(OdString(std::string(tag.value)));
      break;
    case 1004: {
      std::vector<uint8_t> bytes;
      if (tag.value.size() % 2 != 0) fail(tag, "a binary chunk of odd length");
      bytes.reserve(tag.value.size() / 2);
      // Two hexadecimal digits make one byte: "0AFF" gives 10 and 255. The handle parser serves
      // here as a parser of hexadecimal digits, on two characters at a time.
      for (std::size_t k = 0; k + 1 < tag.value.size(); k += 2) {
        uint64_t b = 0;
        if (!OdDbHandle::parse(tag.value.substr(k, 2), b))
          fail(tag, "a binary chunk that is not hexadecimal");
        bytes.push_back(static_cast<uint8_t>(b));
      }
      rb->setBinaryChunk(std::move(bytes));
      break;
    }
    case 1010:
    case 1011:
    case 1012:
    case 1013:
      rb->setPoint3d(tag.point);
      break;
    case 1040:
    case 1041:
    case 1042:
      rb->setDouble(toDouble(tag));
      break;
    case 1070:
      rb->setInt16(toInt16(tag));
      break;
    case 1071:
      rb->setInt32(toInt32(tag));
      break;
    default:
      return OdResBufPtr();
  }
  return rb;
}

// The group's value into the field the definition names.
void OdDxfIn::storeField(OdDbObject* obj, const OdDbFieldDef& def, const OdDxfTag& tag) {
  // The address of the field inside the object, without its type. The casts below trust the
  // definition's kind, so a table entry whose kind differs from the member's real type would write
  // over the wrong memory.
  void* m = def.member(obj);
  switch (def.kind) {
    case OdDbFieldKind::kDouble:
      *static_cast<double*>(m) = toDouble(tag);
      break;
    case OdDbFieldKind::kAngle:
      *static_cast<double*>(m) = toDouble(tag) * kDegree;
      break;
    case OdDbFieldKind::kInt16:
      *static_cast<int16_t*>(m) = toInt16(tag);
      break;
    case OdDbFieldKind::kInt32:
      *static_cast<int32_t*>(m) = toInt32(tag);
      break;
    // Any number other than 0 is true, and it is parsed at 32 bits so that a large value is no
    // error.
    case OdDbFieldKind::kBool:
    case OdDbFieldKind::kBool8:
      *static_cast<bool*>(m) = toInt32(tag) != 0;
      break;
    case OdDbFieldKind::kString:
      *static_cast<OdString*>(m) = toString(tag);
      break;
    case OdDbFieldKind::kPoint3d:
      // No dimensions means that the group was not read as a point, so tag.point holds nothing to
      // store.
      if (tag.dims == 0) fail(tag, "a point expected");
      *static_cast<OdGePoint3d*>(m) = tag.point;
      break;
    // The z of a point given with three coordinates is dropped.
    case OdDbFieldKind::kPoint2d:
      if (tag.dims == 0) fail(tag, "a point expected");
      *static_cast<OdGePoint2d*>(m) = OdGePoint2d(tag.point.x, tag.point.y);
      break;
    case OdDbFieldKind::kVector3d:
      if (tag.dims == 0) fail(tag, "a vector expected");
      *static_cast<OdGeVector3d*>(m) = tag.point.asVector();
      break;
    case OdDbFieldKind::kTextStyleName:
      // The object is passed as holder, and its field keeps its present value until finish writes
      // the id it finds for the name, or the null id.
      m_pendingNames.push_back(
          {static_cast<OdDbObjectId*>(m), &OdDbDatabase::m_textStyleTable, toString(tag), obj});
      break;
    case OdDbFieldKind::kLinetypeName:
      m_pendingNames.push_back(
          {static_cast<OdDbObjectId*>(m), &OdDbDatabase::m_linetypeTable, toString(tag), obj});
      break;
    case OdDbFieldKind::kBlockName:
      m_pendingNames.push_back(
          {static_cast<OdDbObjectId*>(m), &OdDbDatabase::m_blockTable, toString(tag), obj});
      break;
    case OdDbFieldKind::kDimStyleName:
      m_pendingNames.push_back(
          {static_cast<OdDbObjectId*>(m), &OdDbDatabase::m_dimStyleTable, toString(tag), obj});
      break;
    case OdDbFieldKind::kHardPointer:
      // The 340 group of a block record may lead only to a LAYOUT; an object of another class
      // there gives the null id. References from other fields accept any class.
      deferReference(static_cast<OdDbObjectId*>(m), tag.value,
                     def.code == 340 && OdDbBlockTableRecord::cast(obj) ? "LAYOUT" : nullptr);
      break;
    default:
      break;
  }
}

// A group kept without being understood is written back as it was read, and read again it
// may land where a field takes it: its value must already be what its code's kind allows, or
// the file that was read whole would be refused once written.
void OdDxfIn::checkKeptValue(const OdDxfTag& tag) const {
  // The conversions are called for their failure alone and their results are dropped.
  switch (OdDxfCode::_getType(tag.code)) {
    case OdDxfCode::Bool:
    case OdDxfCode::Integer8:
    case OdDxfCode::Integer16:
      toInt16(tag);
      break;
    case OdDxfCode::Integer32:
      toInt32(tag);
      break;
    case OdDxfCode::Integer64:
    case OdDxfCode::Double:
    case OdDxfCode::Angle:
    // A group that did bring coordinates is split up by applyFields before this check, so from
    // there only a point code with a single number arrives here.
    case OdDxfCode::Point:
      toDouble(tag);
      break;
    case OdDxfCode::BinaryChunk:
      if (tag.value.size() % 2 != 0) fail(tag, "a binary chunk of odd length");
      for (char c : tag.value)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
          fail(tag, "a binary chunk that is not hexadecimal");
      break;
    default:
      break;
  }
}

// An extension record files groups of extended-data codes in its data as well: before any
// application's name they are the record's own, as its writer wrote them.
static bool TakeAsRecordData(OdDbObject* obj, const OdDbFieldTable* table, const OdDxfTag& tag,
                             OdDxfIn& in) {
  // The record's hook decides by what it returns. When it refuses the group, applyFields drops it,
  // as no application owns it.
  return OdDbXrecord::cast(obj) != nullptr && table != nullptr && table->readHook != nullptr &&
         table->readHook(obj, tag, in);
}

// Sorts one object's groups by fixed precedence: extended data, handle, 102 lists, owner, embedded
// object, markers, common entity groups, table fields, read hook. What none of them takes is kept
// in m_extra under the current marker. The order of the tests matters, because the same code means
// different things in different places.
void OdDxfIn::applyFields(OdDbObject* obj, const std::vector<OdDxfTag>& tags) {
  const OdDbFieldTable* table = obj->isA()->fieldTable();
  if (table && table->count > 128)
    throw OdError(eNotImplemented, "a field table above 128 entries");
  auto* entity = OdDbEntity::cast(obj);
  const bool dimstyle = OdDbDimStyleTableRecord::cast(obj) != nullptr;
  const bool raw = table == nullptr;
  // Without any 100 group the whole table stays open and the common entity codes are recognised
  // anywhere in the object.
  const bool markers =
      std::any_of(tags.begin(), tags.end(), [](const OdDxfTag& t) { return t.code == 100; });
  // Fields taken already (a field takes the first group of its code); tables stay below 128
  // (the dimension style's is the longest).
  std::bitset<128> usedMask;
  auto used = [&](std::size_t k) { return usedMask.test(k); };
  auto use = [&](std::size_t k) { usedMask.set(k); };
  const std::bitset<128> absent = AbsentMarkers(table, tags);
  // The part of the table the current marker covers: [first, last); all of it when the
  // file has no markers or names one the table lacks.
  std::size_t first = 0, last = table ? table->count : 0;
  std::string marker;
  // sawMarker separates the head of the object, where 5 and 330 are its handle and owner, from the
  // rest, where the same codes are ordinary groups.
  bool sawMarker = false, embedded = false, trueColor = false, inEntityPart = false;
  OdResBufPtr xdataTail;
  auto extra = [&](const OdDxfTag& t) {
    if (t.dims > 0) {
      char text[3][32];
      const double v[3] = {t.point.x, t.point.y, t.point.z};
      // A kept point is stored as one entry for each axis, with codes 10 apart: group 11 with
      // three dimensions becomes 11, 21 and 31. The text is made from the parsed numbers.
      for (int k = 0; k < t.dims; ++k) {
        auto r = std::to_chars(text[k], text[k] + 31, v[k]);
        *r.ptr = 0;
        obj->m_extra.push_back({marker, t.code + 10 * k, text[k]});
      }
      return;
    }
    checkKeptValue(t);
    obj->m_extra.push_back({marker, t.code, std::string(t.value)});
  };
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const OdDxfTag& tag = tags[i];
    if (tag.code >= 1000) {
      // Extended data, but for an extension record's own data before any application's name.
      if (tag.code != 1001 && !xdataTail && TakeAsRecordData(obj, table, tag, *this)) continue;
      if (tag.code != 1001 && !xdataTail) continue;  // data before any application: dropped
      OdResBufPtr rb = extendedDataItem(tag);
      if (!rb) continue;  // not an extended-data code: dropped
      if (xdataTail)
        xdataTail->setNext(rb);
      else
        obj->m_xdata = rb;
      xdataTail = rb;
      continue;
    }
    // A handle of 0, one at or above the limit, or text that is no handle is not noted, and
    // addObject then numbers the object. A dimension style may name its handle by 105 as well;
    // after the first marker its 5 groups go to the table like others.
    if (!sawMarker && (tag.code == 5 || (dimstyle && tag.code == 105))) {
      uint64_t h = 0;
      if (OdDbHandle::parse(tag.value, h) && h != 0 && h < kHandleLimit) m_handles[obj] = h;
      continue;
    }
    // A 102 group starting with '{' opens a list that runs to the next 102 group. The length test
    // lets a lone brace pass as an ordinary group.
    if (tag.code == 102 && tag.value.size() > 1 && tag.value[0] == '{') {
      const bool xdict = tag.value == "{ACAD_XDICTIONARY", reactors = tag.value == "{ACAD_REACTORS";
      // A list of another application is kept whole, with its opening and closing groups, so that
      // it can be written back.
      if (!xdict && !reactors) {
        extra(tag);
        for (++i; i < tags.size(); ++i) {
          extra(tags[i]);
          if (tags[i].code == 102) break;
        }
        continue;
      }
      // The closing 102 group is used up here and not kept, as are groups in these two lists that
      // are not looked for.
      for (++i; i < tags.size() && tags[i].code != 102; ++i) {
        // Only noted, because the dictionary itself may be read much later. finish ties the two
        // together.
        if (xdict && tags[i].code == 360) m_xdicts.emplace_back(obj, std::string(tags[i].value));
        if (reactors && tags[i].code == 330) {
          obj->m_reactors.emplace_back();
          deferReference(&obj->m_reactors.back(), tags[i].value);
        }
      }
      continue;
    }
    // The 330 groups of a reactor list were consumed above, so one that arrives here before the
    // first marker names the owner. parseObject cleared the value for this object beforehand.
    if (!sawMarker && tag.code == 330) {
      OdDbHandle::parse(tag.value, m_ownerHandle);
      continue;
    }
    // An embedded object (from its 101 group to the extended data) is kept as it stands.
    if (tag.code == 101) embedded = true;
    if (embedded) {
      extra(tag);
      continue;
    }
    if (tag.code == 100) {
      sawMarker = true;
      marker = std::string(tag.value);
      inEntityPart = entity && marker == "AcDbEntity";
      // Finds the part of the table that the marker opens. AcDbEntity without an entry in the
      // table leaves the range alone, since while inEntityPart is set no table field is filled.
      if (table && !embedded) {
        // The next marker entry of that name after the current part, else the first one.
        std::size_t found = table->count;
        // Looks forward first so that a class whose table has the same marker twice fills the
        // second part at the second group of that name, rather than the first part again.
        for (std::size_t k = first; k < table->count && found == table->count; ++k)
          if (table->defs[k].kind == OdDbFieldKind::kMarker && marker == table->defs[k].marker &&
              !used(k))
            found = k;
        for (std::size_t k = 0; k < table->count && found == table->count; ++k)
          if (table->defs[k].kind == OdDbFieldKind::kMarker && marker == table->defs[k].marker)
            found = k;
        if (found < table->count) {
          use(found);
          // The part starts behind its marker entry and ends in front of the next one, or at the
          // end of the table.
          first = found + 1;
          last = first;
          while (last < table->count && table->defs[last].kind != OdDbFieldKind::kMarker) ++last;
        } else if (!inEntityPart) {
          first = 0;
          last = table->count;
        }
      }
      // An object without a field table keeps its markers as entries, so that its groups can be
      // written back under them. The entity marker is left out because the common groups below it
      // are stored in the entity itself.
      if (raw && !inEntityPart) extra(tag);
      continue;
    }
    if (raw && !entity) {
      extra(tag);
      continue;
    }
    // Some writers leave out the subclass marker: the first group the entity part cannot hold
    // ends it, and the class's own groups follow as in a file without markers.
    if (inEntityPart && !raw && !IsEntityPartCode(tag.code)) {
      inEntityPart = false;
      first = 0;
      last = table->count;
    }
    // This comes before the table lookup, so in an object without markers a code such as 48 or 60
    // goes to the entity even if the class has a field of that code.
    if (entity && (inEntityPart || !markers) && IsEntityCommonCode(tag.code)) {
      OdDxfInDetail::setEntityCommon(*this, entity, tag, trueColor);
      continue;
    }
    if (raw) {
      extra(tag);
      continue;
    }
    if (!inEntityPart) {
      std::size_t k = FreeField(table, first, last, tag.code, usedMask, nullptr);
      // A later part of an entity whose marker the file leaves out takes the groups this part
      // has no field for.
      if (k == table->count && entity)
        k = FreeField(table, last, table->count, tag.code, usedMask, &absent);
      if (k < table->count) {
        storeField(obj, table->defs[k], tag);
        // Marking the field makes a repeated code go on to the next free field of that code, and
        // after the last one to the hook.
        use(k);
        continue;
      }
    }
    // The hook sees only what no free field took, and not the groups of the entity part. If it
    // returns false, the group is kept as an extra.
    if (table && table->readHook && !inEntityPart && table->readHook(obj, tag, *this)) continue;
    extra(tag);
  }
  // Called once, after the last group, when the fields and the hook's own data are complete.
  if (table && table->endHook) table->endHook(obj, *this);
}

// With a class given, the name does not matter for the choice. Otherwise the class is looked up by
// name, and a name with no class, or with a class that has no field table, becomes a raw object
// that keeps its groups. The object is not yet in the database when this returns.
OdDbObjectPtr OdDxfIn::parseObject(const std::string& dxfName, const std::vector<OdDxfTag>& tags,
                                   OdRxClass* cls) {
  OdDbObjectPtr obj;
  if (cls) {
    obj = OdDbObjectPtr(cls->create());
  } else {
    // A name without a class is cached as null, so unknown names are looked up only once as well.
    auto cached = m_classes.find(dxfName);
    OdRxClass* known = cached != m_classes.end()
                           ? cached->second
                           : (m_classes[dxfName] = OdRx::classByDxfName(dxfName));
    if (known && known->fieldTable()) {
      obj = OdDbObjectPtr(known->create());
    } else {
      // An unknown type counts as an entity only by its AcDbEntity marker. Without it the result
      // is a raw object, which readEntities drops with a warning.
      bool entityLike = false;
      for (const auto& t : tags)
        if (t.code == 100 && t.value == "AcDbEntity") entityLike = true;
      if (entityLike) {
        OdSmartPtr<OdDbRawEntity> e = OdDbRawEntity::createObject();
        e->setDxfName(dxfName);
        obj = OdDbObjectPtr(e.get());
      } else {
        OdSmartPtr<OdDbRawObject> o = OdDbRawObject::createObject();
        o->setDxfName(dxfName);
        obj = OdDbObjectPtr(o.get());
      }
    }
  }
  // Every object read lives as long as the reader: references noted in an object that is
  // then dropped still point at live memory when they are resolved.
  m_keep.push_back(obj);
  // Cleared so that an object that names no owner does not inherit the one of the object before
  // it. readObjects must pick the value up before the next parse.
  m_ownerHandle = 0;
  applyFields(obj.get(), tags);
  return obj;
}

namespace {
// The smart pointer ends with this statement, so the result lives only as long as the database
// holds the record. The cast is unchecked: the id has to be that of a block record.
OdDbBlockTableRecord* OpenRecord(OdDbObjectId id) {
  return static_cast<OdDbBlockTableRecord*>(id.openObject(false, true).get());
}
}  // namespace

// The database's table is created at the first TABLE of its name, and a further one of the same
// name adds its records to it. Records read whole stay when the data ends later in the section.
void OdDxfIn::readTables() {
  OdDxfTag tag;
  std::vector<OdDxfTag> tags;
  while (peekTag(tag) && tag.code == 0 && tag.value == "TABLE") {
    nextTag(tag);
    if (!collect(tags)) {
      leftOut("TABLE");
      return;
    }
    std::string name;
    for (const auto& t : tags)
      if (t.code == 2) {
        name = std::string(t.value);
        break;
      }
    const OdDxfInDetail::TableInfo* info = nullptr;
    for (const auto& t : OdDxfInDetail::tables())
      if (name == t.name) info = &t;
    OdDbSymbolTable* table = nullptr;
    if (info) {
      if ((m_db->*(info->member)).isNull()) {
        OdDbObjectPtr t = OdDbObjectPtr(info->tableClass()->create());
        for (const auto& g : tags)
          if (g.code == 5) {
            // A table does not go through applyFields, so its handle is noted here in the same way
            // for addObject to find.
            uint64_t h = 0;
            if (OdDbHandle::parse(g.value, h) && h != 0 && h < kHandleLimit) m_handles[t.get()] = h;
          }
        addObject(t.get(), OdDbObjectId());
        m_db->*(info->member) = t->objectId();
      }
      table = OdDbSymbolTable::cast((m_db->*(info->member)).openObject().get());
    }
    // The records, up to ENDTAB.
    while (peekTag(tag) && tag.code == 0 && tag.value != "ENDTAB" && tag.value != "ENDSEC" &&
           tag.value != "EOF") {
      nextTag(tag);
      const std::string recordName(tag.value);
      if (!collect(tags)) {
        leftOut(recordName + " record");
        return;
      }
      // The groups were gathered all the same, which keeps the reader in step up to ENDTAB.
      if (!table) continue;  // a table the kit does not know: skipped
      // The class comes from the table the record stands in. The record's own name in the file is
      // used only for messages.
      OdDbObjectPtr obj = parseObject(recordName, tags, info->recordClass());
      auto* rec = OdDbSymbolTableRecord::cast(obj.get());
      const OdString recName = rec->getName();
      // A block is written under its record's name, and a block without one is refused.
      if (recName.isEmpty() && OdDbBlockTableRecord::cast(rec)) {
        if (m_db->m_services)
          m_db->m_services->warning(OdString("a BLOCK_RECORD record without a name is dropped"));
        continue;
      }
      // The first record of a name wins. The dropped one stays in m_keep, so the references noted
      // in it can still be written when they are resolved.
      if (!recName.isEmpty() && table->has(recName)) {
        if (m_db->m_services)
          m_db->m_services->warning(
              OdString("a second " + name + " record " + recName.utf8() + " is dropped"));
        continue;
      }
      addObject(obj.get(), table->objectId());
      table->m_records.push_back(obj->objectId());
      // The key is the name in ASCII lower case, so "Walls" and "WALLS" share the key "walls".
      // Every place that adds a record must fill both m_records and m_byName.
      table->m_byName.emplace(OdCodePage::asciiLower(recName.utf8()), obj->objectId());
    }
    if (!nextTag(tag)) return;
    // The loop above also stops at ENDSEC and EOF, and a table that reaches either without ENDTAB
    // is refused here.
    if (tag.code != 0 || tag.value != "ENDTAB") fail(tag, "a table that does not end");
  }
}

// Fills the record that the BLOCK_RECORD table brought, or makes one. A second block of the same
// name replaces the head data of the first and adds its entities to the same record.
void OdDxfIn::readBlocks() {
  OdDxfTag tag;
  std::vector<OdDxfTag> tags;
  while (peekTag(tag) && tag.code == 0 && tag.value == "BLOCK") {
    nextTag(tag);
    // Kept for the error message below: by then the group is gone, and its position is enough to
    // name the line.
    const std::size_t at = tag.at;
    if (!collect(tags)) {
      leftOut("BLOCK");
      return;
    }
    OdString name;
    OdDbHandle begin;
    OdString layer("0"), comments, path;
    int16_t flags = 0;
    OdGePoint3d origin;
    for (const auto& t : tags) {
      switch (t.code) {
        case 2:
          name = toString(t);
          break;
        case 5: {
          uint64_t h = 0;
          if (OdDbHandle::parse(t.value, h) && h < kHandleLimit) begin = OdDbHandle(h);
          break;
        }
        case 8:
          layer = toString(t);
          break;
        case 70:
          flags = toInt16(t);
          break;
        case 10:
          origin = t.point;
          break;
        case 1:
          path = toString(t);
          break;
        case 4:
          comments = toString(t);
          break;
        default:
          break;
      }
    }
    const std::string lower = OdCodePage::asciiLower(name.utf8());
    // These two spellings, in any letter case, are taken as the layout blocks' usual names, so
    // that the entities land in the same record that readEntities and finish look for.
    if (lower == "$model_space") name = OdString("*Model_Space");
    if (lower == "$paper_space") name = OdString("*Paper_Space");
    if (name.isEmpty()) {
      OdDxfTag where;
      where.at = at;
      fail(where, "a block without a name");
    }
    if (m_db->m_blockTable.isNull()) {
      OdDbObjectPtr t(OdDbBlockTable::createObject().get());
      addObject(t.get(), OdDbObjectId());
      m_db->m_blockTable = t->objectId();
    }
    auto* table = OdDbSymbolTable::cast(m_db->m_blockTable.openObject().get());
    OdDbObjectId recId = table->getAt(name, true);
    // The block has no record in the table, so one is made under a handle that the database
    // chooses.
    if (recId.isNull()) {
      OdSmartPtr<OdDbBlockTableRecord> rec = OdDbBlockTableRecord::createObject();
      rec->m_getName = name;
      m_db->addOdDbObject(rec.get(), table->objectId());
      table->m_records.push_back(rec->objectId());
      table->m_byName.emplace(OdCodePage::asciiLower(name.utf8()), rec->objectId());
      recId = rec->objectId();
    }
    OdDbBlockTableRecord* rec = OpenRecord(recId);
    rec->m_origin = origin;
    rec->m_blockFlags = flags;
    rec->m_comments = comments;
    rec->m_pathName = path;
    rec->m_beginLayer = layer;
    // The mark takes its handle from the file only when no object has it yet; otherwise the record
    // keeps what it had.
    if (!begin.isNull() && !m_db->getOdDbObjectId(begin).isValid()) rec->m_beginHandle = begin;
    // Reserve the mark's handle so no object takes it.
    if (!rec->m_beginHandle.isNull()) m_db->getOdDbObjectId(rec->m_beginHandle, true);
    readEntities(recId, true);
    // Cut inside the block, it keeps the entities read whole.
    if (!nextTag(tag)) return;
    // An ENDSEC or EOF ends readEntities as well, so a block that lacks its ENDBLK is refused
    // here.
    if (tag.code != 0 || tag.value != "ENDBLK") fail(tag, "a block that does not end");
    if (!collect(tags)) {
      leftOut("ENDBLK");
      return;
    }
    for (const auto& t : tags)
      if (t.code == 5) {
        uint64_t h = 0;
        // The same rule as for the opening mark: the handle must be non-zero, below the limit and
        // free, and is then reserved.
        if (OdDbHandle::parse(t.value, h) && h && h < kHandleLimit &&
            !m_db->getOdDbObjectId(OdDbHandle(h)).isValid()) {
          rec->m_endHandle = OdDbHandle(h);
          m_db->getOdDbObjectId(rec->m_endHandle, true);
        }
      }
  }
}

// Serves both sections. For a block, every entity goes to the given owner. For the ENTITIES
// section the owner is null and each entity's paper space flag picks the layout block. It stops in
// front of the group that closes the section or block, which the caller checks.
void OdDxfIn::readEntities(OdDbObjectId owner, bool blockSection) {
  OdDxfTag tag;
  std::vector<OdDxfTag> tags;
  OdDbObjectId model, paper;
  // Runs when the first entity is appended, because files without a block table or without the two
  // layout records still have entities to place. The null test on model makes later calls return
  // at once.
  auto ensureSpaces = [&] {
    if (!model.isNull()) return;
    if (m_db->m_blockTable.isNull()) {
      OdDbObjectPtr t(OdDbBlockTable::createObject().get());
      addObject(t.get(), OdDbObjectId());
      m_db->m_blockTable = t->objectId();
    }
    auto* table = OdDbSymbolTable::cast(m_db->m_blockTable.openObject().get());
    for (const char* n : {"*Model_Space", "*Paper_Space"}) {
      if (table->getAt(n, true).isNull()) {
        OdSmartPtr<OdDbBlockTableRecord> rec = OdDbBlockTableRecord::createObject();
        rec->m_getName = OdString(n);
        m_db->addOdDbObject(rec.get(), table->objectId());
        table->m_records.push_back(rec->objectId());
        table->m_byName.emplace(OdCodePage::asciiLower(n), rec->objectId());
      }
    }
    model = table->getAt("*Model_Space", true);
    paper = table->getAt("*Paper_Space", true);
  };
  OdDbBlockTableRecord* ownerRecord = blockSection ? OpenRecord(owner) : nullptr;
  OdDbBlockTableRecord *modelRecord = nullptr, *paperRecord = nullptr;
  const std::function<void(OdDbEntity*)> append = [&](OdDbEntity* e) {
    OdDbObjectId target = owner;
    OdDbBlockTableRecord* record = ownerRecord;
    if (!blockSection) {
      ensureSpaces();
      // The two records are opened once and reused for the entities that follow.
      if (!modelRecord) {
        modelRecord = OpenRecord(model);
        paperRecord = OpenRecord(paper);
      }
      target = e->m_paperSpace ? paper : model;
      record = e->m_paperSpace ? paperRecord : modelRecord;
    }
    // The entity gets its id here, so it can be listed in the record only afterwards.
    addObject(e, target);
    record->m_entities.push_back(e->objectId());
  };
  std::vector<SequencePart> parts;
  while (peekTag(tag) && tag.code == 0 && tag.value != "ENDSEC" && tag.value != "ENDBLK" &&
         tag.value != "EOF") {
    nextTag(tag);
    const std::string type(tag.value);
    if (!collect(tags)) {
      leftOut(type);
      return;
    }
    if (type == "POLYLINE" || type == "INSERT") {
      // Cut among its vertices or attributes, the entity is left out whole.
      if (!collectSequence(type == "POLYLINE" ? "VERTEX" : "ATTRIB", parts)) {
        leftOut(type);
        return;
      }
      readComplex(type, tags, parts, append);
      continue;
    }
    if (type == "DIMENSION") {
      // One name for every kind: the type group tells which.
      int16_t dimType = 0;
      for (const auto& t : tags)
        if (t.code == 70) {
          dimType = toInt16(t);
          break;
        }
      OdDbObjectPtr obj = parseObject(type, tags, OdDxfDimensionClass(dimType));
      append(static_cast<OdDbEntity*>(obj.get()));
      continue;
    }
    // Parts that belong to a sequence are consumed by collectSequence, so one that shows up here
    // has no owner to join.
    if (type == "VERTEX" || type == "SEQEND" || type == "ATTRIB") {
      if (m_db->m_services)
        m_db->m_services->warning(OdString("a " + type + " outside its owner is dropped"));
      continue;
    }
    OdDbObjectPtr obj = parseObject(type, tags, nullptr);
    auto* e = OdDbEntity::cast(obj.get());
    // A known class that is no entity, or a raw object without the entity marker. It is never
    // added to the database.
    if (!e) {
      if (m_db->m_services)
        m_db->m_services->warning(OdString("a " + type + " among the entities is dropped"));
      continue;
    }
    append(e);
  }
}

// Gathers the parts before anything is built, so that an entity cut in the middle leaves nothing
// behind. Any other 0 group ends the sequence without being read: an INSERT followed directly by a
// LINE gives no parts and true, and a missing SEQEND is no error.
bool OdDxfIn::collectSequence(const char* member, std::vector<SequencePart>& parts) {
  parts.clear();
  OdDxfTag tag;
  while (peekTag(tag) && tag.code == 0 && (tag.value == member || tag.value == "SEQEND")) {
    nextTag(tag);
    parts.emplace_back();
    parts.back().end = tag.value == "SEQEND";
    if (!collect(parts.back().tags)) return false;
    if (parts.back().end) break;
  }
  return true;
}

void OdDxfIn::readComplex(const std::string& type, const std::vector<OdDxfTag>& tags,
                          const std::vector<SequencePart>& parts,
                          const std::function<void(OdDbEntity*)>& append) {
  if (type == "POLYLINE") {
    int16_t flags = 0;
    for (const auto& t : tags)
      if (t.code == 70) flags = toInt16(t);
    // Bit 8 is tested before bit 64: flags 9 (8 + 1) give a 3D polyline, 65 (64 + 1) a polyface
    // mesh, and 1 a 2D polyline.
    OdRxClass* cls = (flags & 8)    ? OdDb3dPolyline::desc()
                     : (flags & 64) ? OdDbPolyFaceMesh::desc()
                                    : OdDb2dPolyline::desc();
    OdDbObjectPtr obj = parseObject(type, tags, cls);
    auto* poly = static_cast<OdDbComplexEntity*>(obj.get());
    // Must come before the loop: the vertices are added with the polyline's id as owner, and it
    // has none until it is in the database.
    append(poly);
    for (const SequencePart& part : parts) {
      OdRxClass* vcls = OdDbSequenceEnd::desc();
      if (!part.end) {
        int16_t vflags = 0;
        for (const auto& t : part.tags)
          if (t.code == 70) vflags = toInt16(t);
        // The vertex class follows the polyline's flags. In a mesh the vertex's own bits decide
        // further: 128 alone is a face record, while 192 (128 + 64) is a mesh vertex.
        vcls = (flags & 8)    ? OdDb3dPolylineVertex::desc()
               : (flags & 64) ? ((vflags & 128) && !(vflags & 64) ? OdDbFaceRecord::desc()
                                                                  : OdDbPolyFaceMeshVertex::desc())
                              : OdDb2dVertex::desc();
      }
      OdDbObjectPtr v = parseObject(part.end ? "SEQEND" : "VERTEX", part.tags, vcls);
      addObject(v.get(), poly->objectId());
      if (part.end)
        poly->m_seqend = v->objectId();
      else
        poly->m_vertexIds.push_back(v->objectId());
    }
    return;
  }
  // A column or row count above 1 makes it an array of inserts. Counts of 1 by 1 written out in
  // the file still give a plain block reference.
  bool minsert = false;
  for (const auto& t : tags)
    if ((t.code == 70 || t.code == 71) && toInt16(t) > 1) minsert = true;
  OdDbObjectPtr obj =
      parseObject(type, tags, minsert ? OdDbMInsertBlock::desc() : OdDbBlockReference::desc());
  auto* ref = static_cast<OdDbBlockReference*>(obj.get());
  append(ref);
  // Noted for cutWrongBlockReferences, which can judge the reference only after its block's name
  // is resolved.
  m_references.push_back(ref);
  for (const SequencePart& part : parts) {
    OdDbObjectPtr a = parseObject(part.end ? "SEQEND" : "ATTRIB", part.tags,
                                  part.end ? OdDbSequenceEnd::desc() : OdDbAttribute::desc());
    addObject(a.get(), ref->objectId());
    if (part.end)
      ref->m_seqend = a->objectId();
    else
      ref->m_attributeIds.push_back(a->objectId());
  }
}

// Objects are added without an owner. What owns them is settled in finish, when every dictionary
// has been read, because an entry may name an object that comes later in the file.
void OdDxfIn::readObjects() {
  OdDxfTag tag;
  std::vector<OdDxfTag> tags;
  while (peekTag(tag) && tag.code == 0 && tag.value != "ENDSEC" && tag.value != "EOF") {
    nextTag(tag);
    const std::string type(tag.value);
    if (!collect(tags)) {
      leftOut(type);
      return;
    }
    OdDbObjectPtr obj = parseObject(type, tags, nullptr);
    if (OdDbEntity::cast(obj.get())) continue;  // entities do not belong here
    if (auto* dict = OdDbDictionary::cast(obj.get())) {
      // Entries: a 3 name, then its 350 or 360 reference.
      std::vector<std::pair<OdString, std::string>> entries;
      OdString key;
      bool haveKey = false;
      std::vector<OdDbExtraTag> rest;
      // The pairs are picked from the groups that applyFields kept as extras. A 3 group followed
      // by a 350 group forms one entry. A second 3 group before any reference replaces the first,
      // and a reference without a name stays among the extras.
      for (const auto& e : dict->m_extra) {
        if (e.code == 3) {
          // The kept text is still in the file's encoding, so it is wrapped in a group for
          // toString to decode.
          OdDxfTag t;
          t.code = 3;
          t.value = e.value;
          key = toString(t);
          haveKey = true;
        } else if ((e.code == 350 || e.code == 360) && haveKey) {
          entries.emplace_back(key, e.value);
          haveKey = false;
        } else {
          rest.push_back(e);
        }
      }
      dict->m_extra = std::move(rest);
      m_dictEntries.emplace_back(dict, std::move(entries));
    }
    addObject(obj.get(), OdDbObjectId());
    // The owner it names, for when no dictionary claims it (an image's reactor, for one).
    m_unhandled.emplace_back(obj, m_ownerHandle);
    // The first dictionary of the section becomes the root, so the order of the objects in the
    // file matters here.
    if (m_db->m_namedObjects.isNull() && OdDbDictionary::cast(obj.get()))
      m_db->m_namedObjects = obj->objectId();
  }
}

// A block reference to a layout's block, or one that would make a block hold itself
// (directly or through other blocks), is a reference of the wrong kind: its block becomes
// the null id, so that nothing that walks the blocks' references can loop.
void OdDxfIn::cutWrongBlockReferences() {
  OdDbDatabase* db = m_db;
  // For each block, the references it contains: the edges of the graph searched below.
  std::unordered_map<const OdDbObject*, std::vector<OdDbBlockReference*>> refsIn;
  for (OdDbBlockReference* ref : m_references) {
    OdDbObjectPtr target = ref->m_blockTableRecord.openObject(false, true);
    auto* record = OdDbBlockTableRecord::cast(target.get());
    // References cut here get no edge, so no path in the search leads into a layout block.
    if (!record || record->isLayout()) {
      ref->m_blockTableRecord = OdDbObjectId();
      continue;
    }
    OdDbObjectPtr owner = ref->ownerId().openObject(false, true);
    if (owner) refsIn[owner.get()].push_back(ref);
  }
  {
    // Depth-first over the blocks, iteratively; an edge back to a block on the path is cut.
    enum State { kNew, kOnPath, kDone };
    std::unordered_map<const OdDbObject*, State> state;
    auto* blocks = OdDbSymbolTable::cast(db->m_blockTable.openObject().get());
    for (const OdDbObjectId& start : blocks ? blocks->recordIds() : std::vector<OdDbObjectId>()) {
      OdDbObjectPtr startObj = start.openObject(false, true);
      // A block not seen before has no entry, and the map creates it with value 0, which is kNew.
      // The order of the enumerators matters for that.
      if (!startObj || state[startObj.get()] != kNew) continue;
      // The path is a list of blocks, each with the index of its next edge. Using it instead of
      // recursion keeps deeply nested blocks from exhausting the call stack.
      std::vector<std::pair<const OdDbObject*, std::size_t>> path{{startObj.get(), 0}};
      state[startObj.get()] = kOnPath;
      while (!path.empty()) {
        auto& [block, next] = path.back();
        const auto& edges = refsIn[block];
        if (next == edges.size()) {
          // block refers to the last element of path, so its state is set before pop_back destroys
          // that element.
          state[block] = kDone;
          path.pop_back();
          continue;
        }
        // The index is advanced before anything is pushed, since emplace_back may move the
        // elements that block and next refer to.
        OdDbBlockReference* ref = edges[next++];
        OdDbObjectPtr target = ref->m_blockTableRecord.openObject(false, true);
        if (!target) continue;
        State& s = state[target.get()];
        // Example: A contains a reference to B, and B one to A. Starting at A, both are on the
        // path when B's reference is reached, so that one is cut and A keeps B. A finished target
        // needs nothing more, as all below it was searched.
        if (s == kOnPath) {
          ref->m_blockTableRecord = OdDbObjectId();
        } else if (s == kNew) {
          s = kOnPath;
          path.emplace_back(target.get(), 0);
        }
      }
    }
  }
}

// The order of the steps is fixed: tables and standard records first, because names resolve
// against them; then names, because the cycle check needs the blocks; then handles; then
// ownership, from the strongest claim to the weakest.
void OdDxfIn::finish() {
  OdDbDatabase* db = m_db;
  // Tables and records every drawing has, made when the file lacks them.
  for (const auto& t : OdDxfInDetail::tables()) {
    if ((db->*(t.member)).isNull()) {
      OdDbObjectPtr table(t.tableClass()->create());
      db->addOdDbObject(table.get());
      db->*(t.member) = table->objectId();
      m_keep.push_back(table);
    }
  }
  // Adds a record only if the table has none of the name, so records from the file are kept as
  // read. It needs the tables to exist, which the loop above has seen to.
  auto ensure = [&](OdDbObjectId tableId, OdRxClass* cls, const char* name) {
    auto* table = OdDbSymbolTable::cast(tableId.openObject().get());
    if (!table->getAt(name, true).isNull()) return;
    OdDbObjectPtr rec(cls->create());
    static_cast<OdDbSymbolTableRecord*>(rec.get())->m_getName = OdString(name);
    db->addOdDbObject(rec.get(), tableId);
    table->m_records.push_back(rec->objectId());
    table->m_byName.emplace(OdCodePage::asciiLower(name), rec->objectId());
  };
  ensure(db->m_layerTable, OdDbLayerTableRecord::desc(), "0");
  ensure(db->m_linetypeTable, OdDbLinetypeTableRecord::desc(), "ByBlock");
  ensure(db->m_linetypeTable, OdDbLinetypeTableRecord::desc(), "ByLayer");
  ensure(db->m_linetypeTable, OdDbLinetypeTableRecord::desc(), "Continuous");
  ensure(db->m_textStyleTable, OdDbTextStyleTableRecord::desc(), "Standard");
  ensure(db->m_regAppTable, OdDbRegAppTableRecord::desc(), "ACAD");
  ensure(db->m_dimStyleTable, OdDbDimStyleTableRecord::desc(), "Standard");
  ensure(db->m_blockTable, OdDbBlockTableRecord::desc(), "*Model_Space");
  ensure(db->m_blockTable, OdDbBlockTableRecord::desc(), "*Paper_Space");
  // The file brought no dictionary at all, so a root holding an empty group dictionary is made.
  if (db->m_namedObjects.isNull()) {
    OdDbDictionaryPtr root = OdDbDictionary::createObject();
    db->m_namedObjects = db->addOdDbObject(root.get());
    OdDbDictionaryPtr groups = OdDbDictionary::createObject();
    root->setAt("ACAD_GROUP", groups.get());
  }

  // References by name. An entity's layer that the table lacks is made, so that the entity
  // keeps it; other names that the tables lack give the null id.
  std::map<OdDbObjectId, std::unordered_map<std::string, OdDbObjectId>> found;
  for (const auto& p : m_pendingNames) {
    const OdDbObjectId tableId = db->*(p.table);
    // One cache for each table, so that a name used by thousands of entities is looked up once.
    auto& cache = found[tableId];
    auto hit = cache.find(p.name.bytes());
    if (hit != cache.end()) {
      *p.target = hit->second;
      continue;
    }
    OdDbObjectPtr tableObj = tableId.openObject();
    auto* table = OdDbSymbolTable::cast(tableObj.get());
    OdDbObjectId id = table ? table->getAt(p.name, true) : OdDbObjectId();
    // A layer is made only for names the rules allow, and it gets the Continuous linetype, which
    // was ensured above. As the new id is cached or found in the table, later entities on the same
    // layer share it.
    if (id.isNull() && table && p.table == &OdDbDatabase::m_layerTable &&
        OdDbSymbolTableRecord::isValidName(p.name)) {
      OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::createObject();
      layer->m_getName = p.name;
      layer->setLinetypeObjectId(db->getLinetypeContinuousId());
      db->addOdDbObject(layer.get(), tableId);
      table->m_records.push_back(layer->objectId());
      table->m_byName.emplace(OdCodePage::asciiLower(p.name.utf8()), layer->objectId());
      id = layer->objectId();
    }
    // Names of one form and bytes find one record; other forms of the name look again.
    if (!p.name.has8BitForm()) cache.emplace(p.name.bytes(), id);
    *p.target = id;
  }
  cutWrongBlockReferences();
  // References by handle: the object must exist and be of the expected kind.
  for (const auto& p : m_pending) {
    OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(p.handle));
    // The validity test comes first, so that only an id with an object behind it is opened to
    // compare names.
    if (!id.isValid() || (p.dxfName && id.openObject(false, true)->dxfName() != p.dxfName))
      id = OdDbObjectId();
    *p.target = id;
  }
  // Ownership: the structure (tables, blocks, polylines, references) claimed its objects as
  // it read them; then extension dictionaries, then dictionary entries in file order. An
  // object keeps the first owner that claims it; later claims are dropped, except that a
  // dictionary entry naming an entity its block owns stays an entry that does not own it.
  for (const auto& [obj, handleText] : m_xdicts) {
    uint64_t h = 0;
    OdDbHandle::parse(handleText, h);
    OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(h));
    OdDbObjectPtr dict = id.openObject(false, true);
    // An extension dictionary is tied only if it really is a dictionary, is not the object itself,
    // has no owner yet and is not the root.
    if (!OdDbDictionary::cast(dict.get()) || dict.get() == obj || !dict->m_owner.isNull() ||
        id == db->m_namedObjects)
      continue;
    dict->m_owner = obj->objectId();
    obj->m_xdict = id;
  }
  for (auto& [dictObj, entries] : m_dictEntries) {
    auto* dict = static_cast<OdDbDictionary*>(dictObj);
    for (const auto& [name, handleText] : entries) {
      uint64_t h = 0;
      OdDbHandle::parse(handleText, h);
      OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(h));
      OdDbObjectPtr child = id.openObject(false, true);
      if (!child || child.get() == dict || id == db->m_namedObjects) continue;
      // An unowned object is claimed by the first dictionary that names it. An entity that already
      // has an owner is entered without changing it, and any other owned object gets no entry.
      if (child->m_owner.isNull()) {
        child->m_owner = dict->objectId();
      } else if (!OdDbEntity::cast(child.get())) {
        continue;
      }
      // Entries are keyed by the lower-case name and keep the name as written. A later entry of
      // the same key in this dictionary replaces the earlier one.
      dict->m_entries[OdCodePage::asciiLower(name.utf8())] = OdDbDictionary::Entry{name, id};
    }
  }
  // Objects nobody claimed keep the owner they named, when it exists.
  for (const auto& [obj, ownerHandle] : m_unhandled) {
    // Skips objects that a dictionary has claimed in the steps above, so the owner named in the
    // file is only the last resort.
    if (!obj->m_owner.isNull() || !obj->objectId().isValid()) continue;
    OdDbObjectId owner = db->getOdDbObjectId(OdDbHandle(ownerHandle));
    // An object that names itself, or an owner that does not exist, stays without an owner.
    if (owner.isValid() && owner != obj->objectId()) obj->m_owner = owner;
  }
  // Applications named in extended data are registered.
  for (const auto& a : m_apps)
    if (OdDbSymbolTableRecord::isValidName(OdString(a))) db->newRegApp(OdString(a));
}
