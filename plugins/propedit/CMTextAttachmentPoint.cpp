#include "plugins/propedit/CMTextAttachmentPoint.h"

#include "platform/ui/CMFCPropertyGridProperty.h"

namespace KvPropEdit {

void CMTextAttachmentPoint::Init() {
  if (initialised) return;
  initialised = true;
  // Top, middle and bottom rows, each left, centre and right.
  const wchar_t* texts[] = {L"左上", L"中上", L"右上", L"左中", L"中中",
                            L"右中", L"左下", L"中下", L"右下"};
  for (int32_t value = 1; value <= 9; ++value) {
    const CString text = texts[value - 1];
    textByValue[value] = text;
    valueByText[text] = value;
    options.push_back(text);
  }
}

bool CMTextAttachmentPoint::TextOf(int32_t value, CString& text) {
  Init();
  auto found = textByValue.find(value);
  if (found == textByValue.end()) return false;
  text = found->second;
  return true;
}

bool CMTextAttachmentPoint::ValueOf(const CString& text, int32_t& value) {
  Init();
  auto found = valueByText.find(text);
  if (found == valueByText.end()) return false;
  value = found->second;
  return true;
}

const std::vector<CString>& CMTextAttachmentPoint::Options() {
  Init();
  return options;
}

CMTextAttachmentPoint& CMTextAttachmentPoint::Instance() {
  static CMTextAttachmentPoint table;
  return table;
}

void CMTextAttachmentPoint::AddOptions(CMFCPropertyGridProperty* entry) {
  if (entry == nullptr) return;
  for (const CString& option : Options()) entry->AddOption(option.GetString());
}

}  // namespace KvPropEdit
