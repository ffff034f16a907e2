#include "app/macro/macro_command.h"

#include "base/numbers.h"
#include "base/strings.h"

namespace ventrolo {

namespace {
constexpr std::string_view kDefaultKeyword = "DEFAULT";
}

void ParseMacroParamDefault(TMacroParamInfo& param, std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t semicolon = text.find(';', start);
    parts.emplace_back(
        TrimStr(text.substr(start, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - start)));
    if (semicolon == std::string_view::npos) break;
    start = semicolon + 1;
  }
  if (!parts.empty() && !parts[0].empty()) param.Name = parts[0];
  if (parts.size() > 1) param.Caption = parts[1];
  if (parts.size() > 2) param.Kind = parts[2];
  for (std::size_t i = 3; i + 1 < parts.size(); ++i) {
    if (SameText(parts[i], kDefaultKeyword)) param.SetDefaultText(parts[i + 1]);
  }
}

TMacroParamInfo* TMacroCommandInfo::FindParam(std::string_view name) {
  for (auto& param : params_) {
    if (SameText(param.Name, name)) return &param;
  }
  return nullptr;
}

void TMacroCommandInfo::TrimDependentParams() {
  std::vector<bool> keep(params_.size(), true);
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const TMacroParamInfo& param = params_[i];
    if (param.ControllerMask == 0 || param.ControllerIndex < 0 ||
        param.ControllerIndex >= static_cast<int>(params_.size())) {
      continue;
    }
    std::int32_t value = 0;
    const TMacroParamInfo& controller = params_[static_cast<std::size_t>(param.ControllerIndex)];
    if (!TextToInt(controller.Value.empty() ? controller.DefaultText : controller.Value, value)) value = 0;
    if (value < 0 || value > 31 || (param.ControllerMask & (1u << value)) == 0) keep[i] = false;
  }
  std::vector<TMacroParamInfo> kept;
  for (std::size_t i = 0; i < params_.size(); ++i) {
    if (keep[i]) kept.push_back(params_[i]);
  }
  params_ = std::move(kept);
}

}  // namespace ventrolo
