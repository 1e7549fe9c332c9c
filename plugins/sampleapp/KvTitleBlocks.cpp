/*
 * Gathers the attribute texts of title blocks layout by layout and turns them into one JSON
 * string. The collector reads only the space that is current, so the exported function switches
 * layouts around it and restores the first one at the end. Records pile up in one vector across
 * the layouts, are written as UTF-8 and then widened again for the result buffer.
 */
#include "plugins/sampleapp/KvTitleBlocks.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <list>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "platform/win/CodePage.h"

namespace sampleapp {
namespace {

// Converts in two passes: the first call only measures, the second fills a string of that size.
// The length is passed explicitly, so no terminator is counted: one Chinese character such as
// U+56FE gives a size of 3, not 4. A failed measurement gives an empty string.
std::string ToUtf8(const CString& text) {
  const std::wstring wide(text.GetString());
  if (wide.empty()) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string narrow(size > 0 ? size : 0, '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), narrow.data(),
                        size, nullptr, nullptr);
  return narrow;
}

// The reverse of ToUtf8 with the same two passes. Empty input returns early because the Windows
// call treats a length of 0 as an error.
CString FromUtf8(const std::string& text) {
  if (text.empty()) return CString();
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(size > 0 ? size : 0, L'\0');
  if (size > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), size);
  return CString(wide.c_str());
}

// The number and name attributes of the reference; true when exactly two attributes carry one
// of the two tags (two numbers and no name give an empty name).
bool ReadTitleAttributes(const QyDbBlockReference* reference, CString& number, CString& name) {
  // Counts matches, not distinct tags: a number, a second number and a name make 3, and the
  // reference is refused. The output texts may already be filled when the answer is false, so the
  // caller must drop them.
  int tagged = 0;
  for (const QyDbObjectId& id : reference->attributeIds()) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk || attribute->tagConst() == nullptr) continue;
    const CString tag(attribute->tagConst());
    const TCHAR* text = attribute->textStringConst();
    if (tag == _T("fd_qxg_th")) {
      // A tag without text still counts as found, with an empty value.
      number = text != nullptr ? text : _T("");
      ++tagged;
    } else if (tag == _T("fd_qxg_tzmc")) {
      name = text != nullptr ? text : _T("");
      ++tagged;
    }
  }
  return tagged == 2;
}

QyDbLayoutManager* LayoutManager() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->layoutManager() : nullptr;
}

}  // namespace

// Appends to the result without clearing it, which lets the caller gather several layouts. The
// layout argument is only a label stored in each record; the caller must make that layout current
// first, or the records carry the wrong name.
void CollectTitleBlocks(const CString& layout, std::vector<TitleBlockText>& result) {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return;
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  if (space.openStatus() != Qycore::eOk) return;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) return;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) != Qycore::eOk) continue;
    // Only what opens as a block reference is looked at; other entities are passed over.
    QyDbObjectPointer<QyDbBlockReference> reference(id, QyDb::kForRead);
    if (reference.openStatus() != Qycore::eOk) continue;
    // A fresh record for each reference, so texts read from a refused one cannot leak into the
    // next.
    TitleBlockText record{CString(), CString(), layout};
    if (ReadTitleAttributes(reference.object(), record.number, record.name))
      result.push_back(record);
  }
  // The iterator is the caller's to delete; the loop leaves no early return that would skip this.
  delete iterator;
}

std::string TitleBlocksJson(const std::vector<TitleBlockText>& records) {
  // No records give an empty string rather than "[]", which the caller passes on as its answer.
  if (records.empty()) return std::string();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (const TitleBlockText& record : records) {
    writer.StartObject();
    // The pairs hold the addresses of the record's texts, so one loop writes all three members in
    // a fixed order without copying them.
    for (const auto& [key, value] :
         {std::pair{"fd_num", &record.number}, std::pair{"fd_name", &record.name},
          std::pair{"fd_space", &record.layout}}) {
      const std::string text = ToUtf8(*value);
      writer.Key(key);
      writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
  }
  writer.EndArray();
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool GetAllFrameFunction(const KvResbuf*, KvResbuf* output) {
  std::list<CString> layouts;
  KplDbgUtils::GetAllLayoutName(layouts);
  const CString current = KplDbgUtils::GetCurrentLayout();
  std::vector<TitleBlockText> records;
  // Collected before any switch, which puts the current layout's records first; the loop below
  // skips that layout so they are not listed twice. Without a layout manager these are the only
  // records.
  CollectTitleBlocks(current, records);
  QyDbLayoutManager* manager = LayoutManager();
  bool switched = false;
  for (const CString& layout : layouts) {
    if (layout == current || manager == nullptr) continue;
    // After a failed switch the previous space is still current, and collecting now would list its
    // blocks again under this layout's name.
    if (manager->setCurrentLayout(layout.GetString()) != Qycore::eOk) continue;
    switched = true;
    CollectTitleBlocks(layout, records);
  }
  // The caller's layout is current again: a listing does not change what the user sees.
  if (switched) manager->setCurrentLayout(current.GetString());
  if (output != nullptr) output->AddString(FromUtf8(TitleBlocksJson(records)).GetString());
  return true;
}

}  // namespace sampleapp
