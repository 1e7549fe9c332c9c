#include "plugins/propedit/CKvLineWeightString.h"

#include "platform/ui/CMFCPropertyGridProperty.h"

#include "drawcore/core/ML.h"

namespace KvPropEdit {

namespace {
constexpr int32_t kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
const wchar_t kMillimetre[] = L"毫米";

CString Unit(const CString& text, const CString& unit) {
  CString out = text;
  if (!unit.IsEmpty()) out.Replace(kMillimetre, unit);
  return out;
}
}  // namespace

void CKvLineWeightString::Init() {
  if (initialised) return;
  initialised = true;
  std::vector<std::pair<int32_t, CString>> pairs;
  const CString byLayer = ML::GetLanguageString("ID_ARX_kBylayer", L"随层");
  const CString byBlock = ML::GetLanguageString("ID_ARX_kByblock", L"随块");
  const CString byDefault = ML::GetLanguageString("ID_ARX_kDefault", L"缺省");
  pairs.emplace_back(-1, byLayer);
  pairs.emplace_back(-2, byBlock);
  pairs.emplace_back(-3, byDefault);
  for (int32_t weight : kWeights) {
    CString text;
    text.Format(L"%d.%02d%s", weight / 100, weight % 100, kMillimetre);
    pairs.emplace_back(weight, text);
  }
  const CString unit = ML::GetLanguageString("ID_MM", kMillimetre);
  // Both maps and the list carry the same texts, so that a chosen option turns back into its
  // value whatever the unit's text.
  for (const auto& [value, text] : pairs) {
    textByValue[value] = Unit(text, unit);
    valueByText[Unit(text, unit)] = value;
    options.push_back(Unit(text, unit));
  }
}

bool CKvLineWeightString::TextOf(int32_t value, CString& text) {
  Init();
  auto found = textByValue.find(value);
  if (found == textByValue.end()) return false;
  text = found->second;
  return true;
}

bool CKvLineWeightString::ValueOf(const CString& text, int32_t& value) {
  Init();
  auto found = valueByText.find(text);
  if (found == valueByText.end()) return false;
  value = found->second;
  return true;
}

const std::vector<CString>& CKvLineWeightString::Options() {
  Init();
  return options;
}

CKvLineWeightString& CKvLineWeightString::Instance() {
  static CKvLineWeightString table;
  return table;
}

void CKvLineWeightString::AddOptions(CMFCPropertyGridProperty* entry) {
  if (entry == nullptr) return;
  for (const CString& option : Options()) entry->AddOption(option.GetString());
}

}  // namespace KvPropEdit
