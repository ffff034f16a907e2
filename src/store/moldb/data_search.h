// The search of database records by conditions, and the replace that uses the same conditions. A
// condition names fields, an operator and a value; conditions are joined by AND, OR and NOT, and an OR
// opens a new group: a record matches when all conditions of one group hold. A request is edited as a
// list or as a query text such as
//
//   'NAME' Includes 'acid' AND 'MW' In Range '100..200' OR NOT 'DATE' Later Than '1 May 2020' Case Sensitive
//
// in which names and values are quoted (a quote inside doubled) and keywords inside them are marked
// "$AND$". The text is data: it is read into conditions and never run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/collection.h"
#include "containers/maps.h"
#include "store/moldb/record_data.h"

namespace ventrolo {

/// The operators by code; the code is the position in the name table.
enum class SearchOperator : std::uint8_t {
  Exact = 0,
  Exists = 1,
  Includes = 2,
  ContainsWord = 3,
  EqualsTo = 4,
  MoreThan = 5,
  LessThan = 6,
  InRange = 7,
  DateIs = 8,
  LaterThan = 9,
  EarlierThan = 10,
  DatesRange = 11,
};
inline constexpr int kSearchOperatorCount = 12;
/// The operator of a condition whose stored name names none.
inline constexpr SearchOperator kDefaultSearchOperator = SearchOperator::Includes;
std::string_view SearchOperatorName(SearchOperator op);
/// The code of an operator name (trimmed, without regard to case); the default operator for any other.
SearchOperator OperatorIndex(std::string_view name);

/// The reference of a condition's field name that names no field of the database.
inline constexpr std::int32_t kUnboundFieldReference = -1;
/// "Equals To" accepts a number this close.
inline constexpr double kEqualsTolerance = 1e-4;
/// The field names that stand for every searchable field of a record.
inline constexpr std::string_view kAnyField = "Any Field";
inline constexpr std::string_view kAllFields = "All Fields";
/// The replace value that stands for whatever a field holds.
inline constexpr std::string_view kAnyValue = "<Any value>";
/// The settings key of the search options when none is given.
inline constexpr std::string_view kSearchOptionsKey = "Common Settings\\Databases\\DBDataSearchOpt";

/// Keywords between blanks in a name or value marked as "$AND$" (the word keeps its own spelling), and back;
/// quotes doubled and undoubled when asked.
std::string MarkKeywords(std::string_view text, bool escape);
std::string UnmarkKeywords(std::string_view text, bool unescape);

/// Where a text matched: the 1-based position and the length.
struct SearchMatch {
  int position = 0;
  int length = 0;
};

/// The first occurrence of the word in the text that stands between delimiters (or the ends), searched
/// from the start; false when there is none. An empty word is never found.
bool FindWholeWord(std::string_view word, std::string_view text, SearchMatch& match, std::size_t from = 0);

/// The numbers of a text: its tokens between blanks, commas and semicolons, each from its first sign,
/// point, digit or exponent letter.
struct TextNumber {
  double value = 0;
  int position = 0;
  int length = 0;
};
std::vector<TextNumber> NumbersOfText(std::string_view text);

/// One condition.
class TDBDataSearchItem {
 public:
  TDBDataSearchItem() = default;
  TDBDataSearchItem(const TDBDataSearchItem& source) { Assign(source); }
  TDBDataSearchItem& operator=(const TDBDataSearchItem& source) {
    Assign(source);
    return *this;
  }
  void Assign(const TDBDataSearchItem& source);
  void Clear();
  static std::unique_ptr<TDBDataSearchItem> Load(TBaseStream& stream);
  void Store(TBaseStream& stream) const;

  /// The name without one leading and one trailing quote and its keyword marks, with reference -1.
  void AddField(std::string_view name);
  void AddUserField(std::string_view name);

  bool IsValid(bool first) const;
  /// IsValid, then the numbers or dates that the operator compares with (a date value is rewritten in
  /// the words form, a range low end first).
  bool Prepare(bool first);
  std::string ToText() const;
  /// Reads one condition's text; false when it names no operator.
  bool ParseText(std::string_view text);
  /// Resolves the field names into field references.
  void Bind(const TDBDataNames& fields);
  bool IsAnyField() const;
  bool IsAllFields() const;
  bool IsNegated() const { return Junction.find("NOT") != std::string::npos; }

  std::string Junction;
  TS2IRBMap Fields;
  TS2IRBMap UserFields;
  std::string Operator;
  std::string Value;
  bool AllFields = false;
  double Low = 0;
  double High = 0;
};

class TDBDataSearchProcessor;

/// A field reference: the field's ID, -1 for a name that did not resolve, or for a column of a text
/// table field -(column * 65536 + ID).
struct FieldRef {
  std::int32_t id = -1;
  int column = 0;
};
FieldRef DecodeFieldRef(std::int32_t reference);

class TDataSearchRequest : public TColl<TDBDataSearchItem> {
 public:
  TDataSearchRequest() : TColl(10, 10) {}
  /// A request read from the settings key (the default key when empty) when asked to.
  TDataSearchRequest(bool loadNow, std::string_view key);
  TDataSearchRequest(const TDataSearchRequest& source);
  ~TDataSearchRequest() override = default;

  void Load(TBaseStream& stream) override;
  void Store(TBaseStream& stream) const override;

  virtual void LoadFromRegistry(std::string_view key);
  virtual void SaveToRegistry(std::string_view key) const;
  /// Every condition valid (CheckOnly) or prepared; else false and the 1-based position of the first
  /// that is not (-1 on success).
  bool Validate(int& badIndex);
  virtual std::unique_ptr<TDBDataSearchProcessor> CreateProcessor() const;
  virtual bool Bind(const TDBDataNames* fields);
  /// The query text; empty when a condition is not valid.
  std::string GetText();
  /// Reads a query text into conditions; true when at least one was taken.
  bool SetText(std::string_view text);
  void Add(std::unique_ptr<TDBDataSearchItem> item) { Push(std::move(item)); }

  bool CaseSensitive = false;
  bool CheckOnly = false;

 protected:
  Slot GetItem(TBaseStream& stream) override { return TDBDataSearchItem::Load(stream); }
  void PutItem(TBaseStream& stream, const TDBDataSearchItem* item) const override { item->Store(stream); }
  Slot DuplicateItem(const TDBDataSearchItem& item) override { return std::make_unique<TDBDataSearchItem>(item); }
};

/// Asked before a value is replaced: the old text, the new one and the replacement; false refuses it,
/// and setting stop ends the replace after this field.
using PromptReplace =
    std::function<bool(std::string_view oldText, bool& stop, std::string_view newText, std::string_view replacement)>;

class TDataReplaceRequest : public TDataSearchRequest {
 public:
  TDataReplaceRequest() = default;
  TDataReplaceRequest(bool loadNow, std::string_view key);
  TDataReplaceRequest(const TDataReplaceRequest& source);

  void LoadFromRegistry(std::string_view key) override;
  void SaveToRegistry(std::string_view key) const override;
  std::unique_ptr<TDBDataSearchProcessor> CreateProcessor() const override;
  /// Binds the conditions, then takes the IDs of the fields whose values may be replaced (mergeable and
  /// not hidden).
  bool Bind(const TDBDataNames* fields) override;

  std::string ReplaceValue;
  bool WholeWordsOnly = false;
  bool PromptOnReplace = false;
  /// With the value "<Any value>", fields that have no value get none.
  bool ExistingOnly = false;
  std::vector<std::int32_t> ReplaceFieldIDs;
  /// When it points to true no further replacement is made; the prompt's stop sets it.
  bool* StopFlag = nullptr;
};

/// A record as the search sees it.
class TSearchedRecord {
 public:
  virtual ~TSearchedRecord() = default;
  /// The record's values, when it keeps them as database data.
  virtual TDBData* Data() { return nullptr; }
  virtual int FieldCount() const = 0;
  virtual std::string GetFieldText(int index) const = 0;
  virtual bool IsFieldSearchable(int /*index*/) const { return true; }
  virtual void MatchFound(int /*fieldIndex*/, std::string_view /*fieldName*/, SearchMatch /*match*/) {}
};

/// Gives the text of a named field of a record that keeps no database data; false when it has none.
using GetFieldText = std::function<bool(TSearchedRecord& record, std::string_view name, std::string& text)>;

/// Tests records one at a time against a request, made for each search from a bound request.
class TDBDataSearchProcessor {
 public:
  explicit TDBDataSearchProcessor(const TDataSearchRequest& request);
  virtual ~TDBDataSearchProcessor() = default;

  /// Whether a group of conditions holds (for a replace: made replacements in all its conditions).
  bool Search(TSearchedRecord* target, GetFieldText onGetFieldText = {});
  std::string GetText() const;

  PromptReplace OnPromptReplace;
  bool ReportMatches = false;

 private:
  struct Condition {
    TDBDataSearchItem item;
    SearchOperator op = kDefaultSearchOperator;
    bool negated = false;
    /// The value as compared: upper-case unless the search is case-sensitive.
    std::string value;
  };
  using Group = std::vector<Condition>;

  bool Matches(const Condition& condition);
  bool NamedFieldMatches(const Condition& condition, const std::string& name, std::int32_t reference);
  bool TextMatches(const Condition& condition, std::string_view text, int fieldIndex, std::string_view name,
                   int column);
  bool Compare(const Condition& condition, std::string_view text, SearchMatch& match) const;
  bool ReplaceIn(const Condition& condition);
  bool ReplaceInField(const Condition& condition, TDBData& data, std::int32_t id);

  const TDataSearchRequest& request_;
  const TDataReplaceRequest* replace_ = nullptr;
  std::vector<Group> groups_;
  TSearchedRecord* target_ = nullptr;
  GetFieldText onGetFieldText_;
};

}  // namespace ventrolo
