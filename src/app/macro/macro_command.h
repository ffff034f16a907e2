// The description of a macro command, as documents record the commands applied to them: a name and
// parameters. A parameter may depend on another one of the same command: it applies only while the bit
// of the other parameter's current value is in its mask. The macro runner builds on these descriptions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TMacroParamInfo {
 public:
  TMacroParamInfo(std::uint8_t typeCode, std::string name) : TypeCode(typeCode), Name(std::move(name)) {}

  std::uint8_t TypeCode;
  std::string Name;
  /// The parts of the description text behind the name ("FileName;FileName;FILENAME").
  std::string Caption;
  std::string Kind;
  std::string DefaultText;
  std::string Value;
  /// The parameter this one depends on (-1 for none) and the bits of its values under which it applies.
  int ControllerIndex = -1;
  std::uint32_t ControllerMask = 0;

  void SetDefaultText(std::string_view text) { DefaultText = text; }
};

/// Fills a parameter from its description text: "Name;Caption;Kind", then "DEFAULT" and the default.
void ParseMacroParamDefault(TMacroParamInfo& param, std::string_view text);

class TMacroCommandInfo {
 public:
  explicit TMacroCommandInfo(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::vector<TMacroParamInfo>& Params() { return params_; }
  const std::vector<TMacroParamInfo>& Params() const { return params_; }
  std::unique_ptr<TMacroCommandInfo> Clone() const { return std::make_unique<TMacroCommandInfo>(*this); }
  TMacroParamInfo* FindParam(std::string_view name);
  /// Removes each parameter whose controller exists and whose controller's value bit is not in its mask.
  void TrimDependentParams();

 private:
  std::string name_;
  std::vector<TMacroParamInfo> params_;
};

}  // namespace ventrolo
