#include "store/param_settings.h"

#include "base/settings.h"

namespace ventrolo {

std::string TParamsIOManager::MakeKeyPath(const TParamSection& section, std::string_view parentPath) {
  return std::string(parentPath) + (parentPath.empty() ? "" : "\\") + section.Name;
}

void TParamsIOManager::Walk(TBaseParamTreeObject& node, const std::string& path, const SectionAction& sectionAction,
                            const ParamAction& paramAction) {
  auto* section = dynamic_cast<TParamSection*>(&node);
  if (sectionAction && section) sectionAction(*section, path);
  if (auto* param = dynamic_cast<TBaseNamedParam*>(&node); param && paramAction) paramAction(*param, path);
  if (!section) return;
  const std::string inner = MakeKeyPath(*section, path);
  for (TBaseParamTreeObject* child : section->SortedChildren()) Walk(*child, inner, sectionAction, paramAction);
}

void TParamsRegManager::ReadParam(TBaseNamedParam& param, const std::string& path) {
  std::string text;
  if (UserRegReadStr(path, param.Name, text)) param.SetAsText(text);
}

void TParamsRegManager::WriteParam(TBaseNamedParam& param, const std::string& path) {
  UserRegWriteStr(path, param.Name, param.GetAsText());
}

void TParamsRegManager::LoadParams(TParamSection& section, std::string_view key) {
  TParamsRegManager manager;
  // The root section's own name is no key: its children stand under the key itself.
  for (TBaseParamTreeObject* child : section.SortedChildren()) {
    manager.WalkParams(*child, std::string(key),
                       [&](TBaseNamedParam& param, const std::string& path) { manager.ReadParam(param, path); });
  }
}

void TParamsRegManager::SaveParams(TParamSection& section, std::string_view key) {
  TParamsRegManager manager;
  for (TBaseParamTreeObject* child : section.SortedChildren()) {
    manager.WalkParams(*child, std::string(key),
                       [&](TBaseNamedParam& param, const std::string& path) { manager.WriteParam(param, path); });
  }
}

void TLumetaDBBaseParams::SetRootKey(std::string_view key) {
  if (key.ends_with('\\')) key.remove_suffix(1);
  RootKey = key;
}

void TLumetaDBBaseParams::SetSubKey(std::string_view key) {
  SubKey = key.empty() || key.starts_with('\\') ? std::string(key) : "\\" + std::string(key);
}

TLumetaBaseParams::TLumetaBaseParams()
    : storage_(TSDocStorage::Create(nullptr)), params_(TParamSection::New(*storage_, "")) {}

TLumetaBaseParams::~TLumetaBaseParams() = default;

void TLumetaBaseParams::InitDefaults() {
  TLumetaDBBaseParams::InitDefaults();
  params_->ResetToDefault();
}

void TLumetaBaseParams::LoadFromRegistry() {
  InitDefaults();
  TParamsRegManager::LoadParams(*params_, GetFullKey());
}

void TLumetaBaseParams::SaveToRegistry() { TParamsRegManager::SaveParams(*params_, GetFullKey()); }

void T1DBaseParams::AtRoot(std::string_view rootKey, const std::function<void()>& work) {
  const std::string root = GetRootKey();
  const std::string sub = SubKey;
  if (!rootKey.empty()) {
    SetRootKey(rootKey);
    SetSubKey("");
  }
  work();
  SetRootKey(root);
  SetSubKey(sub);
}

void T1DBaseParams::Load(std::string_view rootKey) {
  AtRoot(rootKey, [this] { LoadFromRegistry(); });
}

void T1DBaseParams::Save(std::string_view rootKey) {
  AtRoot(rootKey, [this] { SaveToRegistry(); });
}

}  // namespace ventrolo
