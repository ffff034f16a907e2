// Recorded macro commands: a command with its name and its parameters, as documents record the operations
// applied to them and as a recorded macro replays them. A parameter is declared by a one-line description,
// "Name;Caption;KEYWORD;type fields;mask;group;DEFAULT", fields separated by ";" and taken as they stand.
//
// A LIST parameter with the mask -1 is the selector of its group; a parameter with another non-zero mask
// applies only while its group's selector holds a value whose bit (1 shl position) is in the mask.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

/// The values are those of the description keywords and are kept in recorded commands.
enum class MacroParamType : std::uint8_t {
  None = 0,
  Int = 1,
  Long = 2,
  Real = 3,
  String = 4,
  Boolean = 5,
  FileName = 6,
  List = 7,
  Directory = 8,
  RealRange = 9,
  FullRange = 10,
  FillString = 11,
  OffRange = 12,
  Variable = 13,
  LongRange = 14,
};

/// The type of a description keyword, compared exactly; any other text is None.
MacroParamType MacroParamTypeOf(std::string_view keyword);

class TMacroParams;

/// A ConditionMask that makes a LIST parameter the selector of its group.
inline constexpr std::int32_t kSelectorMask = -1;
/// The ConditionGroup of a parameter that always applies.
inline constexpr std::int32_t kNoConditionGroup = -1;

class TMacroParamInfo {
 public:
  TMacroParamInfo(std::string_view name = {}, std::string_view caption = {});
  /// A copy of everything but the owner; the copy keeps the source's DefaultSet.
  TMacroParamInfo(const TMacroParamInfo& source);
  TMacroParamInfo& operator=(const TMacroParamInfo&) = delete;
  std::unique_ptr<TMacroParamInfo> Clone() const { return std::make_unique<TMacroParamInfo>(*this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_ = caption; }
  MacroParamType Type() const { return type_; }
  void SetType(MacroParamType type) { type_ = type; }
  const std::string& MinText() const { return minText_; }
  void SetMinText(std::string_view text) { minText_ = text; }
  const std::string& MaxText() const { return maxText_; }
  void SetMaxText(std::string_view text) { maxText_ = text; }
  const std::string& DescribedDefault() const { return describedDefault_; }
  void SetDescribedDefault(std::string_view text) { describedDefault_ = text; }
  std::int32_t Index() const { return index_; }
  void SetIndex(std::int32_t index) { index_ = index; }

  /// The value that the recorded command carries.
  const std::string& DefaultText() const { return defaultText_; }
  /// Stores the value and marks it as set; answers true.
  bool SetDefaultText(std::string_view text);
  bool DefaultSet() const { return defaultSet_; }
  void SetDefaultSet(bool set) { defaultSet_ = set; }
  bool MarkedDefault() const { return markedDefault_; }
  void SetMarkedDefault(bool marked) { markedDefault_ = marked; }

  /// The allowed values of a LIST parameter, in the order of the description; empty when none.
  const std::vector<std::string>& Values() const { return values_; }
  void SetValues(const std::vector<std::string>& values);
  /// Appends the value once the list exists (SetValues or a LIST description made it).
  void AddValue(std::string_view value);
  bool HasValueList() const { return hasValues_; }
  /// The position of the first value that equals DefaultText, letter case aside; -1 for none.
  int ValueIndex() const;

  std::int32_t ConditionMask() const { return conditionMask_; }
  /// kSelectorMask is kept only on a LIST parameter; on any other it becomes 0.
  void SetConditionMask(std::int32_t mask);
  std::int32_t ConditionGroup() const { return conditionGroup_; }
  /// Stored as kNoConditionGroup while the mask is 0, so the mask is set first.
  void SetConditionGroup(std::int32_t group);

  const TMacroParams* Owner() const { return owner_; }

 private:
  friend class TMacroParams;

  std::string name_;
  std::int32_t index_ = -1;
  std::string caption_;
  MacroParamType type_ = MacroParamType::None;
  std::string minText_;
  std::string maxText_;
  std::string describedDefault_;
  std::string defaultText_;
  std::vector<std::string> values_;
  bool hasValues_ = false;
  std::int32_t conditionMask_ = 0;
  std::int32_t conditionGroup_ = kNoConditionGroup;
  bool defaultSet_ = false;
  bool markedDefault_ = false;
  const TMacroParams* owner_ = nullptr;
};

/// Fills the parameter from its description; false, with nothing changed, for an empty description.
/// EFail for a LIST description whose first value is empty, since such a list has no default.
bool ParseMacroParamDefault(TMacroParamInfo& param, std::string_view description);

class TMacroCommandInfo;

/// The parameters of one command in the order they were added; each knows this collection as its owner.
class TMacroParams {
 public:
  explicit TMacroParams(const TMacroCommandInfo* owner = nullptr) : owner_(owner) {}
  TMacroParams(const TMacroParams& source, const TMacroCommandInfo* owner);
  TMacroParams(const TMacroParams&) = delete;
  TMacroParams& operator=(const TMacroParams&) = delete;

  /// Takes the parameter and answers it.
  TMacroParamInfo& Add(std::unique_ptr<TMacroParamInfo> param);
  /// Takes the parameter out without freeing it.
  std::unique_ptr<TMacroParamInfo> Detach(const TMacroParamInfo& param);
  std::size_t Count() const { return items_.size(); }
  TMacroParamInfo& At(std::size_t index) const { return *items_.at(index); }
  /// The first parameter of that name, letter case aside; null for none or an empty name.
  TMacroParamInfo* FindParam(std::string_view name) const;
  const TMacroCommandInfo* Owner() const { return owner_; }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<TMacroParamInfo>> items_;
  const TMacroCommandInfo* owner_;
};

class TMacroCommandInfo {
 public:
  /// The kind that a new command has.
  static constexpr std::uint8_t kDefaultKind = 3;

  explicit TMacroCommandInfo(std::string_view name = {});
  /// A copy of everything but the source text, with parameters of its own.
  TMacroCommandInfo(const TMacroCommandInfo& source);
  TMacroCommandInfo& operator=(const TMacroCommandInfo&) = delete;
  std::unique_ptr<TMacroCommandInfo> Clone() const { return std::make_unique<TMacroCommandInfo>(*this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
  std::int32_t Index() const { return index_; }
  void SetIndex(std::int32_t index) { index_ = index; }
  std::uint8_t Kind() const { return kind_; }
  void SetKind(std::uint8_t kind) { kind_ = kind; }
  std::int32_t Data() const { return data_; }
  void SetData(std::int32_t data) { data_ = data; }
  bool FirstFlag() const { return firstFlag_; }
  void SetFirstFlag(bool on) { firstFlag_ = on; }
  bool SecondFlag() const { return secondFlag_; }
  void SetSecondFlag(bool on) { secondFlag_ = on; }
  /// The text the command was read from; not owned and not copied.
  std::string_view SourceText() const { return sourceText_; }
  void SetSourceText(std::string_view text) { sourceText_ = text; }

  TMacroParams& Params() { return params_; }
  const TMacroParams& Params() const { return params_; }
  /// Adds a parameter made from the description and answers it.
  TMacroParamInfo& AddParam(std::string_view description);
  TMacroParamInfo* FindParam(std::string_view name) const { return params_.FindParam(name); }
  /// The value of the named parameter; empty when the command has none of that name.
  std::string ParamText(std::string_view name) const;

  /// The bit (1 shl position, position taken modulo 32) of the value of the group's selector; 0 when the
  /// group has none. A value that is not among the selector's values gives the top bit.
  std::uint32_t GetSelectorMask(std::int32_t group) const;
  /// Removes every parameter whose selector holds a value outside its mask.
  void RemoveInapplicableParams();

 private:
  std::string text_;
  TMacroParams params_;
  bool firstFlag_ = false;
  bool secondFlag_ = false;
  std::string name_;
  std::int32_t index_ = -1;
  std::uint8_t kind_ = kDefaultKind;
  std::int32_t data_ = 0;
  std::string_view sourceText_;
};

}  // namespace ventrolo
