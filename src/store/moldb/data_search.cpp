#include "store/moldb/data_search.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/settings.h"
#include "base/strings.h"
#include "document/text/rtf/rtf_conversions.h"
#include "store/lmdoc/string_table.h"
#include "store/moldb/search_dates.h"

namespace ventrolo {

namespace {

constexpr std::array<std::string_view, kSearchOperatorCount> kOperatorNames = {
    "Exact",     "Exists",   "Includes", "Contains Word", "Equals To",    "More Than",
    "Less Than", "In Range", "Date Is",  "Later Than",    "Earlier Than", "Dates Range"};
constexpr std::string_view kRangeSeparator = "..";
constexpr std::string_view kLinkMark = "#LINK:";
constexpr std::string_view kCaseSensitiveWord = "Case Sensitive";
constexpr std::array<std::string_view, 2> kRichTextFields = {"Text Above Arrow", "Text Below Arrow"};
constexpr double kNoDate = kNoDayNumber;
constexpr std::int32_t kColumnUnit = 65536;

// The bits of a condition's stored header and of a request's lead byte.
constexpr std::uint8_t kHasFields = 1;
constexpr std::uint8_t kHasUserFields = 2;
constexpr std::uint8_t kHasThirdMap = 4;
constexpr std::uint8_t kHasItems = 1;
constexpr std::uint8_t kHasCaseSwitch = 2;

char Upper(char c) { return UpperChar1252(c); }

/// The first occurrence of the pattern from a position, without regard to case; npos when none.
std::size_t FindNoCase(std::string_view text, std::string_view pattern, std::size_t from = 0) {
  if (pattern.empty() || pattern.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < pattern.size() && Upper(text[at + i]) == Upper(pattern[i])) ++i;
    if (i == pattern.size()) return at;
  }
  return std::string_view::npos;
}

/// Every occurrence (without regard to case) replaced by what the function makes of it, the scan going on
/// after each replacement.
template <typename Replacement>
std::string ReplaceNoCase(std::string_view text, std::string_view pattern, Replacement&& replacement) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = FindNoCase(text, pattern); at != std::string_view::npos; at = FindNoCase(text, pattern, from)) {
    result.append(text.substr(from, at - from)).append(replacement(text.substr(at, pattern.size())));
    from = at + pattern.size();
  }
  return result.append(text.substr(from));
}

std::string ReplaceExact(std::string_view text, std::string_view pattern, std::string_view replacement) {
  const StringPair pairs[] = {{pattern, replacement}};
  return ReplaceStrPairs(text, pairs);
}

std::vector<std::string_view> Keywords() {
  std::vector<std::string_view> words(kOperatorNames.begin(), kOperatorNames.end());
  words.push_back("AND");
  words.push_back("OR");
  return words;
}

bool IsWordDelimiter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return (code >= 32 && code <= 47) || (code >= 58 && code <= 64) || (code >= 91 && code <= 96) ||
         (code >= 123 && code <= 126);
}

bool IsWholeWordAt(std::string_view text, std::size_t at, std::size_t length) {
  return (at == 0 || IsWordDelimiter(text[at - 1])) &&
         (at + length >= text.size() || IsWordDelimiter(text[at + length]));
}

std::string StripQuotes(std::string_view text) {
  if (!text.empty() && text.front() == '\'') text.remove_prefix(1);
  if (!text.empty() && text.back() == '\'') text.remove_suffix(1);
  return std::string(text);
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && SameText(text.substr(text.size() - tail.size()), tail);
}

bool ReadNumber(std::string_view text, double& value) { return TextToDouble(TrimView(text), value); }

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string Indexed(std::string_view name, int i) { return fmt::format("{}{}", name, i); }
std::string Indexed(std::string_view name, int i, int j) { return fmt::format("{}{}({})", name, i, j); }

}  // namespace

std::string_view SearchOperatorName(SearchOperator op) { return kOperatorNames[static_cast<std::size_t>(op)]; }

SearchOperator OperatorIndex(std::string_view name) {
  const std::string_view trimmed = TrimView(name);
  for (std::size_t code = 0; code < kOperatorNames.size(); ++code) {
    if (SameText(kOperatorNames[code], trimmed)) return static_cast<SearchOperator>(code);
  }
  return kDefaultSearchOperator;
}

std::string MarkKeywords(std::string_view text, bool escape) {
  // A keyword keeps its spelling inside the marks, so that the name reads back as it was written.
  std::string marked(text);
  for (const std::string_view word : Keywords()) {
    marked = ReplaceNoCase(marked, fmt::format(" {} ", word), [](std::string_view found) {
      return fmt::format(" ${}$ ", found.substr(1, found.size() - 2));
    });
  }
  return escape ? ReplaceExact(marked, "'", "''") : marked;
}

std::string UnmarkKeywords(std::string_view text, bool unescape) {
  std::string plain(text);
  for (const std::string_view word : Keywords()) {
    plain = ReplaceNoCase(plain, fmt::format("${}$", word),
                          [](std::string_view found) { return std::string(found.substr(1, found.size() - 2)); });
  }
  return unescape ? ReplaceExact(plain, "''", "'") : plain;
}

bool FindWholeWord(std::string_view word, std::string_view text, SearchMatch& match, std::size_t from) {
  if (word.empty()) return false;
  // A rejected occurrence stays in the text: the search goes on one character after its start, so that
  // no word is made of the pieces on either side of it.
  for (std::size_t at = text.find(word, from); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if (IsWholeWordAt(text, at, word.size())) {
      match = {static_cast<int>(at) + 1, static_cast<int>(word.size())};
      return true;
    }
  }
  return false;
}

std::vector<TextNumber> NumbersOfText(std::string_view text) {
  std::vector<TextNumber> numbers;
  const auto isNumberChar = [](char c) {
    return c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'e' || c == 'E';
  };
  const auto isTokenEnd = [](char c) { return c == ' ' || c == ',' || c == ';'; };
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isTokenEnd(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !isTokenEnd(text[end])) ++end;
    std::size_t start = at;
    while (start < end && !isNumberChar(text[start])) ++start;
    std::size_t stop = start;
    while (stop < end && isNumberChar(text[stop])) ++stop;
    std::size_t digitsEnd = stop;
    while (digitsEnd > start && !(text[digitsEnd - 1] >= '0' && text[digitsEnd - 1] <= '9')) --digitsEnd;
    double value = 0;
    if (digitsEnd > start && TextToDouble(text.substr(start, digitsEnd - start), value)) {
      numbers.push_back({value, static_cast<int>(start) + 1, static_cast<int>(stop - start)});
    }
    at = end;
  }
  return numbers;
}

FieldRef DecodeFieldRef(std::int32_t reference) {
  if (reference >= -1) return {reference, 0};
  const std::int64_t packed = -static_cast<std::int64_t>(reference);
  return {static_cast<std::int32_t>(packed % kColumnUnit), static_cast<int>(packed / kColumnUnit)};
}

// ---- Conditions ----------------------------------------------------------------------------------

void TDBDataSearchItem::Assign(const TDBDataSearchItem& source) {
  if (&source == this) return;
  Junction = source.Junction;
  Fields = source.Fields;
  UserFields = source.UserFields;
  Operator = source.Operator;
  Value = source.Value;
  AllFields = source.AllFields;
  Low = source.Low;
  High = source.High;
}

void TDBDataSearchItem::Clear() { *this = TDBDataSearchItem(); }

std::unique_ptr<TDBDataSearchItem> TDBDataSearchItem::Load(TBaseStream& stream) {
  auto item = std::make_unique<TDBDataSearchItem>();
  std::uint8_t flags = 0;
  stream.BeginReadValueBlock(&flags, 1);
  item->Junction = stream.ReadStr();
  if (flags & kHasFields) item->Fields.Load(stream);
  if (flags & kHasUserFields) item->UserFields.Load(stream);
  if (flags & kHasThirdMap) TS2IRBMap().Load(stream);
  item->Operator = stream.ReadStr();
  item->Value = stream.ReadStr();
  item->AllFields = stream.ReadBool();
  item->Low = stream.ReadDouble();
  item->High = stream.ReadDouble();
  stream.EndReadBlock();
  return item;
}

void TDBDataSearchItem::Store(TBaseStream& stream) const {
  stream.BeginWriteReserved(1);
  stream.WriteStr(Junction);
  Fields.Store(stream);
  UserFields.Store(stream);
  stream.WriteStr(Operator);
  stream.WriteStr(Value);
  stream.WriteBool(AllFields);
  stream.WriteDouble(Low);
  stream.WriteDouble(High);
  const std::uint8_t flags = kHasFields | kHasUserFields;
  stream.EndWriteReserved(&flags, 1);
}

void TDBDataSearchItem::AddField(std::string_view name) { Fields.Put(UnmarkKeywords(StripQuotes(name), true), -1); }

void TDBDataSearchItem::AddUserField(std::string_view name) {
  UserFields.Put(UnmarkKeywords(StripQuotes(name), true), -1);
}

bool TDBDataSearchItem::IsValid(bool first) const {
  return (!Junction.empty() || first) && (!Fields.IsEmpty() || !UserFields.IsEmpty()) && !Operator.empty() &&
         (!Value.empty() || SameText(Operator, SearchOperatorName(SearchOperator::Exists)));
}

bool TDBDataSearchItem::Prepare(bool first) {
  if (!IsValid(first)) return false;
  const SearchOperator op = OperatorIndex(Operator);
  if (!SameText(TrimView(Operator), SearchOperatorName(op))) return true;
  switch (op) {
    case SearchOperator::EqualsTo:
    case SearchOperator::MoreThan:
    case SearchOperator::LessThan:
      return ReadNumber(Value, Low);
    case SearchOperator::InRange: {
      const std::size_t cut = Value.find(kRangeSeparator);
      if (cut == std::string::npos || !ReadNumber(std::string_view(Value).substr(0, cut), Low) ||
          !ReadNumber(std::string_view(Value).substr(cut + kRangeSeparator.size()), High)) {
        return false;
      }
      if (Low > High) std::swap(Low, High);
      return true;
    }
    case SearchOperator::DateIs:
    case SearchOperator::LaterThan:
    case SearchOperator::EarlierThan:
      NormalizeDateText(Value);
      Low = DateValueDayNumber(Value);
      High = kNoDate;
      return Low != kNoDate;
    case SearchOperator::DatesRange: {
      Low = High = kNoDate;
      const std::size_t cut = Value.find(kRangeSeparator);
      if (cut == std::string::npos) return false;
      std::string from = Value.substr(0, cut);
      std::string to = Value.substr(cut + kRangeSeparator.size());
      if (!NormalizeDateText(from) || !NormalizeDateText(to)) return false;
      double low = DateValueDayNumber(from), high = DateValueDayNumber(to);
      if (low == kNoDate || high == kNoDate) return false;
      if (low > high) {
        std::swap(low, high);
        std::swap(from, to);
      }
      Value = from + std::string(kRangeSeparator) + to;
      Low = low;
      High = high;
      return true;
    }
    default:
      return true;
  }
}

std::string TDBDataSearchItem::ToText() const {
  std::string names;
  const std::string_view joint = AllFields ? " AND " : " OR ";
  for (const TS2IRBMap* map : {&Fields, &UserFields}) {
    map->ForEach([&](const std::string& name, std::int32_t) {
      if (!names.empty()) names += joint;
      names += "'" + MarkKeywords(name, true) + "'";
    });
  }
  std::string text = names + " ";
  if (IsNegated()) text += "NOT ";
  text += Operator;
  if (OperatorIndex(Operator) != SearchOperator::Exists) text += " '" + MarkKeywords(Value, true) + "'";
  return text;
}

bool TDBDataSearchItem::ParseText(std::string_view source) {
  Clear();
  std::string_view text = TrimView(source);
  // The text of a condition that closes a group may begin with that group's ")".
  while (!text.empty() && text.front() == ')') text = TrimView(text.substr(1));
  if (!text.empty() && text.front() == '(') text.remove_prefix(1);
  if (!text.empty() && text.back() == ')') text.remove_suffix(1);

  // For each operator name its first occurrence outside quotes; the earliest of them wins.
  std::size_t best = std::string_view::npos;
  std::size_t bestCode = 0;
  for (std::size_t code = 0; code < kOperatorNames.size(); ++code) {
    for (std::size_t at = FindNoCase(text, kOperatorNames[code]); at != std::string_view::npos;
         at = FindNoCase(text, kOperatorNames[code], at + 1)) {
      const std::string_view before = text.substr(0, at);
      if (before.empty() || std::count(before.begin(), before.end(), '\'') % 2 != 0) continue;
      if (at < best) {
        best = at;
        bestCode = code;
      }
      break;
    }
  }
  if (best == std::string_view::npos) return false;
  Operator = kOperatorNames[bestCode];
  if (static_cast<SearchOperator>(bestCode) != SearchOperator::Exists) {
    Value = UnmarkKeywords(StripQuotes(TrimView(text.substr(best + Operator.size()))), true);
  }

  std::string names = TrimStr(text.substr(0, best));
  if (EndsWithNoCase(names, " IS")) names = TrimStr(std::string_view(names).substr(0, names.size() - 3));
  bool negated = false;
  if (EndsWithNoCase(names, "NOT")) {
    negated = true;
    names = TrimStr(std::string_view(names).substr(0, names.size() - 3));
  }
  const std::size_t wordEnd = names.find(' ');
  const std::string firstWord = UpStr(names.substr(0, wordEnd));
  if (firstWord == "OR" || firstWord == "AND") {
    Junction = negated ? firstWord + " NOT" : firstWord;
    names = wordEnd == std::string::npos ? std::string() : names.substr(wordEnd);
  } else if (negated) {
    Junction = "NOT";
  }
  names = TrimStr(names);
  if (!names.empty() && names.front() == '(') names.erase(0, 1);

  std::string_view separator;
  if (names.find(" AND ") != std::string::npos) {
    separator = " AND ";
    AllFields = true;
  } else if (names.find(" OR ") != std::string::npos) {
    separator = " OR ";
  }
  std::string_view rest = names;
  while (!separator.empty()) {
    const std::size_t cut = rest.find(separator);
    if (cut == std::string_view::npos) break;
    AddField(TrimView(rest.substr(0, cut)));
    rest.remove_prefix(cut + separator.size());
  }
  AddField(TrimView(rest));
  return true;
}

void TDBDataSearchItem::Bind(const TDBDataNames& fields) {
  Operator = UpStr(Operator);
  for (TS2IRBMap* map : {&Fields, &UserFields}) {
    std::vector<std::pair<std::string, std::int32_t>> bound;
    map->ForEach([&](const std::string& name, std::int32_t) {
      std::int32_t reference = kUnboundFieldReference;
      if (HasTableSeparator(name)) {
        const std::size_t cut = name.find(" : ");
        if (const TDBDataName* table = fields.FindTableField(name.substr(0, cut), true)) {
          reference = table->ID;
          const auto definition = TStringTable::CreateFromText(table->Value);
          const int column = definition ? definition->IndexOfHeader(name.substr(cut + 3)) : -1;
          std::int32_t number = 0;
          if (column >= 0 && TextToInt(definition->GetCell(column, 0), number)) {
            reference = -(number * kColumnUnit + (table->ID & 0xFFFF));
          }
        }
      } else if (const TDBDataItem* field = fields.FindByValue(name)) {
        reference = field->ID;
      }
      bound.emplace_back(name, reference);
    });
    for (const auto& [name, reference] : bound) map->Put(name, reference);
  }
}

bool TDBDataSearchItem::IsAnyField() const {
  return Fields.Count() == 1 && UserFields.IsEmpty() && SameText(Fields.begin()->first, kAnyField);
}

bool TDBDataSearchItem::IsAllFields() const {
  return Fields.Count() == 1 && UserFields.IsEmpty() && SameText(Fields.begin()->first, kAllFields);
}

// ---- Requests ------------------------------------------------------------------------------------

TDataSearchRequest::TDataSearchRequest(bool loadNow, std::string_view key) : TDataSearchRequest() {
  if (loadNow) LoadFromRegistry(key);
}

TDataSearchRequest::TDataSearchRequest(const TDataSearchRequest& source)
    : TColl(10, 10), CaseSensitive(source.CaseSensitive), CheckOnly(source.CheckOnly) {
  for (const TDBDataSearchItem* item : source) Push(std::make_unique<TDBDataSearchItem>(*item));
}

void TDataSearchRequest::Load(TBaseStream& stream) {
  FreeAll();
  const std::int64_t start = stream.GetPos();
  const std::uint8_t lead = stream.ReadByte();
  if (!(lead & kHasItems)) {
    stream.SeekTo(start);
    return;
  }
  TColl::Load(stream);
  if (lead & kHasCaseSwitch) CaseSensitive = stream.ReadBool();
}

void TDataSearchRequest::Store(TBaseStream& stream) const {
  stream.WriteByte(kHasItems | kHasCaseSwitch);
  TColl::Store(stream);
  stream.WriteBool(CaseSensitive);
}

void TDataSearchRequest::LoadFromRegistry(std::string_view keyName) {
  const std::string_view key = keyName.empty() ? kSearchOptionsKey : keyName;
  std::int32_t count = 0;
  if (!UserRegReadInt(key, "ConditionsCount", count)) return;
  CaseSensitive = UserRegReadBoolDef(key, "Case Sensitive", false);
  FreeAll();
  for (int i = 1; i <= count; ++i) {
    std::string countText;
    std::int32_t fieldCount = 0, userCount = 0;
    const bool hasFields =
        UserRegReadStr(key, Indexed("FieldsCount", i), countText) && TextToInt(countText, fieldCount);
    const bool hasUsers =
        UserRegReadStr(key, Indexed("UserFieldsCount", i), countText) && TextToInt(countText, userCount);
    if (!hasFields && !hasUsers) continue;
    if (std::max(fieldCount, 0) + std::max(userCount, 0) == 0) continue;
    auto item = std::make_unique<TDBDataSearchItem>();
    std::string name;
    for (int j = 1; j <= fieldCount; ++j) {
      if (UserRegReadStr(key, Indexed("Fields", i, j), name)) item->AddField(name);
    }
    for (int j = 1; j <= userCount; ++j) {
      if (UserRegReadStr(key, Indexed("User Fields", i, j), name)) item->AddUserField(name);
    }
    item->AllFields = UserRegReadBoolDef(key, Indexed("GroupFieldsBy", i), false);
    item->Junction = UserRegReadStrDef(key, Indexed("Operator", i), i > 1 ? "AND" : "");
    item->Operator = UserRegReadStrDef(key, Indexed("Search Condition", i), SearchOperatorName(kDefaultSearchOperator));
    item->Value = UserRegReadStrDef(key, Indexed("Value", i), "");
    if (item->Prepare(i == 1)) Push(std::move(item));
  }
}

void TDataSearchRequest::SaveToRegistry(std::string_view keyName) const {
  const std::string_view key = keyName.empty() ? kSearchOptionsKey : keyName;
  UserRegDeleteValues(key);
  UserRegWriteInt(key, "ConditionsCount", Count());
  UserRegWriteBool(key, "Case Sensitive", CaseSensitive);
  for (int i = 1; i <= Count(); ++i) {
    const TDBDataSearchItem& item = *At(i - 1);
    UserRegWriteStr(key, Indexed("Operator", i), item.Junction);
    UserRegWriteStr(key, Indexed("FieldsCount", i), fmt::format("{}", item.Fields.Count()));
    int j = 0;
    item.Fields.ForEach(
        [&](const std::string& name, std::int32_t) { UserRegWriteStr(key, Indexed("Fields", i, ++j), name); });
    UserRegWriteStr(key, Indexed("UserFieldsCount", i), fmt::format("{}", item.UserFields.Count()));
    j = 0;
    item.UserFields.ForEach(
        [&](const std::string& name, std::int32_t) { UserRegWriteStr(key, Indexed("User Fields", i, ++j), name); });
    UserRegWriteStr(key, Indexed("Search Condition", i), item.Operator);
    UserRegWriteStr(key, Indexed("Value", i), item.Value);
    UserRegWriteBool(key, Indexed("GroupFieldsBy", i), item.AllFields);
  }
}

bool TDataSearchRequest::Validate(int& badIndex) {
  for (int index = 0; index < Count(); ++index) {
    TDBDataSearchItem& item = *At(index);
    if (!(CheckOnly ? item.IsValid(index == 0) : item.Prepare(index == 0))) {
      badIndex = index + 1;
      return false;
    }
  }
  badIndex = -1;
  return true;
}

std::unique_ptr<TDBDataSearchProcessor> TDataSearchRequest::CreateProcessor() const {
  return std::make_unique<TDBDataSearchProcessor>(*this);
}

bool TDataSearchRequest::Bind(const TDBDataNames* fields) {
  int badIndex = 0;
  if (!fields || !Validate(badIndex)) return false;
  for (TDBDataSearchItem* item : *this) item->Bind(*fields);
  return true;
}

std::string TDataSearchRequest::GetText() {
  int badIndex = 0;
  if (!Validate(badIndex)) return {};
  return CreateProcessor()->GetText();
}

bool TDataSearchRequest::SetText(std::string_view source) {
  FreeAll();
  if (source.empty()) return false;
  std::string text(source);
  bool first = true;
  std::string conditionText;
  do {
    text = TrimStr(text);
    std::size_t best = std::string::npos;
    std::size_t bestCode = 0;
    for (std::size_t code = 0; code < kOperatorNames.size(); ++code) {
      const bool exists = static_cast<SearchOperator>(code) == SearchOperator::Exists;
      const std::string probe =
          exists ? fmt::format(" {}", kOperatorNames[code]) : fmt::format(" {} ", kOperatorNames[code]);
      const std::size_t at = FindNoCase(text, probe);
      if (at < best) {
        best = at;
        bestCode = code;
      }
    }
    if (best == std::string::npos) break;
    const std::size_t nameEnd = best + 1 + kOperatorNames[bestCode].size();
    std::size_t end = text.size();
    if (static_cast<SearchOperator>(bestCode) == SearchOperator::Exists) {
      end = nameEnd;
    } else {
      // The value is quoted; a doubled quote stands for one.
      for (std::size_t at = nameEnd + 2; at < text.size(); ++at) {
        if (text[at] != '\'') continue;
        if (at + 1 < text.size() && text[at + 1] == '\'') {
          ++at;
          continue;
        }
        end = std::min(at + 2, text.size());
        break;
      }
    }
    conditionText = text.substr(0, end);
    text.erase(0, end);
    if (!conditionText.empty()) {
      auto item = std::make_unique<TDBDataSearchItem>();
      if (item->ParseText(conditionText) && (CheckOnly ? item->IsValid(first) : item->Prepare(first))) {
        Push(std::move(item));
      }
      first = false;
    }
    text = TrimStr(text);
    if (SameText(text, kCaseSensitiveWord)) {
      CaseSensitive = true;
      break;
    }
  } while (!conditionText.empty() && !text.empty());
  return Count() > 0;
}

TDataReplaceRequest::TDataReplaceRequest(bool loadNow, std::string_view key) {
  if (loadNow) LoadFromRegistry(key);
}

TDataReplaceRequest::TDataReplaceRequest(const TDataReplaceRequest& source)
    : TDataSearchRequest(source),
      ReplaceValue(source.ReplaceValue),
      WholeWordsOnly(source.WholeWordsOnly),
      PromptOnReplace(source.PromptOnReplace),
      ExistingOnly(source.ExistingOnly),
      ReplaceFieldIDs(source.ReplaceFieldIDs),
      StopFlag(source.StopFlag) {}

void TDataReplaceRequest::LoadFromRegistry(std::string_view keyName) {
  TDataSearchRequest::LoadFromRegistry(keyName);
  const std::string_view key = keyName.empty() ? kSearchOptionsKey : keyName;
  // The stored name is spelt so in the settings that users already have.
  WholeWordsOnly = UserRegReadBoolDef(key, "WholeWodrsOnly", WholeWordsOnly);
  PromptOnReplace = UserRegReadBoolDef(key, "PromptOnReplace", PromptOnReplace);
  ReplaceValue = UserRegReadStrDef(key, "ReplaceValue1", ReplaceValue);
}

void TDataReplaceRequest::SaveToRegistry(std::string_view keyName) const {
  TDataSearchRequest::SaveToRegistry(keyName);
  const std::string_view key = keyName.empty() ? kSearchOptionsKey : keyName;
  UserRegWriteBool(key, "WholeWodrsOnly", WholeWordsOnly);
  UserRegWriteBool(key, "PromptOnReplace", PromptOnReplace);
  UserRegWriteStr(key, "ReplaceValue1", ReplaceValue);
}

std::unique_ptr<TDBDataSearchProcessor> TDataReplaceRequest::CreateProcessor() const {
  return std::make_unique<TDBDataSearchProcessor>(*this);
}

bool TDataReplaceRequest::Bind(const TDBDataNames* fields) {
  const bool bound = TDataSearchRequest::Bind(fields);
  ReplaceFieldIDs.clear();
  if (fields) {
    for (int index = 0; index < fields->Count(); ++index) {
      const TDBDataName* field = fields->FieldAt(index);
      if (field->Mergeable && !field->Hidden) ReplaceFieldIDs.push_back(field->ID);
    }
  }
  return bound;
}

// ---- The processor -------------------------------------------------------------------------------

TDBDataSearchProcessor::TDBDataSearchProcessor(const TDataSearchRequest& request)
    : request_(request), replace_(dynamic_cast<const TDataReplaceRequest*>(&request)) {
  for (const TDBDataSearchItem* item : request) {
    Condition condition{*item, OperatorIndex(item->Operator), item->IsNegated(),
                        request.CaseSensitive ? item->Value : UpStr(item->Value)};
    if (groups_.empty() || condition.item.Junction.find("OR") != std::string::npos) groups_.emplace_back();
    groups_.back().push_back(std::move(condition));
  }
}

std::string TDBDataSearchProcessor::GetText() const {
  std::string text;
  for (const Group& group : groups_) {
    std::string groupText;
    for (const Condition& condition : group) {
      if (!groupText.empty()) groupText += " AND ";
      groupText += condition.item.ToText();
    }
    if (!text.empty()) text += " OR ";
    text += groups_.size() > 1 ? "(" + groupText + ")" : groupText;
  }
  if (!text.empty() && request_.CaseSensitive) text += fmt::format(" {}", kCaseSensitiveWord);
  return text;
}

bool TDBDataSearchProcessor::Search(TSearchedRecord* target, GetFieldText onGetFieldText) {
  target_ = target;
  onGetFieldText_ = std::move(onGetFieldText);
  if (!target) return false;
  for (const Group& group : groups_) {
    const bool holds = std::all_of(group.begin(), group.end(), [this](const Condition& condition) {
      return replace_ ? ReplaceIn(condition) : Matches(condition);
    });
    if (holds) return true;
  }
  return false;
}

bool TDBDataSearchProcessor::Matches(const Condition& condition) {
  const TDBDataSearchItem& item = condition.item;
  if (item.Fields.IsEmpty() && item.UserFields.IsEmpty()) return false;
  if (item.IsAnyField() || item.IsAllFields()) {
    const bool any = item.IsAnyField();
    for (int index = 0; index < target_->FieldCount(); ++index) {
      if (!target_->IsFieldSearchable(index)) continue;
      const bool match = TextMatches(condition, target_->GetFieldText(index), index, {}, 0);
      if (match == any) return any;
    }
    return !any;
  }
  const auto matchesIn = [&](const TS2IRBMap& map, bool all) {
    for (const auto& [name, reference] : map) {
      if (NamedFieldMatches(condition, name, reference) != all) return !all;
    }
    return all;
  };
  if (!item.AllFields) {
    return (!item.Fields.IsEmpty() && matchesIn(item.Fields, false)) ||
           (!item.UserFields.IsEmpty() && matchesIn(item.UserFields, false));
  }
  return matchesIn(item.Fields, true) && matchesIn(item.UserFields, true);
}

bool TDBDataSearchProcessor::NamedFieldMatches(const Condition& condition, const std::string& name,
                                               std::int32_t reference) {
  const FieldRef field = DecodeFieldRef(reference);
  const bool missingMatches = condition.negated && condition.op == SearchOperator::Exists;
  // A name that no field of the database bears may still be one that the record answers itself.
  const bool unbound = reference == kUnboundFieldReference;
  if (TDBData* data = target_->Data(); data && !(unbound && onGetFieldText_)) {
    const TDBDataItem* value = data->ItemByID(field.id, false);
    if (!value) return missingMatches;
    if (value->ID < 1) return false;
    const bool rich = std::find(kRichTextFields.begin(), kRichTextFields.end(), name) != kRichTextFields.end();
    return TextMatches(condition, rich ? RtfToPlainText(value->Value) : value->Value, -1, name, field.column);
  }
  if (!onGetFieldText_) return false;
  std::string text;
  if (!onGetFieldText_(*target_, name, text)) return missingMatches;
  return TextMatches(condition, text, -1, name, 0);
}

bool TDBDataSearchProcessor::TextMatches(const Condition& condition, std::string_view text, int fieldIndex,
                                         std::string_view name, int column) {
  SearchMatch match;
  bool found = false;
  if (column == 0) {
    found = Compare(condition, text, match);
  } else {
    const auto table = TStringTable::CreateFromText(text);
    const int col = table ? table->IndexOfHeader(fmt::format("{}", column)) : -1;
    for (int row = 0; table && row < table->RowCount() && !found; ++row) {
      found = Compare(condition, col >= 0 ? table->GetCell(col, row) : std::string(), match);
    }
  }
  if (found && ReportMatches) target_->MatchFound(fieldIndex, name, match);
  return found != condition.negated;
}

bool TDBDataSearchProcessor::Compare(const Condition& condition, std::string_view original, SearchMatch& match) const {
  const std::string upper = request_.CaseSensitive ? std::string() : UpStr(original);
  std::string_view text = request_.CaseSensitive ? original : std::string_view(upper);
  const std::string& value = condition.value;
  const double low = condition.item.Low, high = condition.item.High;
  switch (condition.op) {
    case SearchOperator::Exact: {
      std::string unlinked(text);
      if (const std::size_t at = unlinked.find(kLinkMark); at != std::string::npos)
        unlinked.erase(at, kLinkMark.size());
      match = {1, static_cast<int>(unlinked.size())};
      return unlinked == value;
    }
    case SearchOperator::Exists:
      return true;
    case SearchOperator::Includes: {
      if (value.empty()) return false;
      const std::size_t at = text.find(value);
      if (at == std::string_view::npos) return false;
      match = {static_cast<int>(at) + 1, static_cast<int>(value.size())};
      return true;
    }
    case SearchOperator::ContainsWord:
      return FindWholeWord(value, text, match);
    case SearchOperator::EqualsTo:
    case SearchOperator::MoreThan:
    case SearchOperator::LessThan:
    case SearchOperator::InRange:
      for (const TextNumber& number : NumbersOfText(text)) {
        const double n = number.value;
        const bool passes = condition.op == SearchOperator::EqualsTo   ? std::fabs(n - low) <= kEqualsTolerance
                            : condition.op == SearchOperator::MoreThan ? n > low
                            : condition.op == SearchOperator::LessThan ? n < low
                                                                       : n >= low && n <= high;
        if (passes) {
          match = {number.position, number.length};
          return true;
        }
      }
      return false;
    case SearchOperator::DateIs:
    case SearchOperator::LaterThan:
    case SearchOperator::EarlierThan:
    case SearchOperator::DatesRange: {
      const double day = DateValueDayNumber(original);
      if (day == kNoDate || low == kNoDate || (condition.op == SearchOperator::DatesRange && high == kNoDate))
        return false;
      match = {1, static_cast<int>(original.size())};
      switch (condition.op) {
        case SearchOperator::DateIs:
          return day == low;
        case SearchOperator::LaterThan:
          return day > low;
        case SearchOperator::EarlierThan:
          return day < low;
        default:
          return day >= low && day <= high;
      }
    }
  }
  return false;
}

bool TDBDataSearchProcessor::ReplaceIn(const Condition& condition) {
  TDBData* data = target_->Data();
  if (!data) return false;
  bool replaced = false;
  if (condition.item.IsAnyField()) {
    for (int index = 0; index < data->Count();) {
      const std::int32_t id = data->At(index)->ID;
      if (Contains(replace_->ReplaceFieldIDs, id) && ReplaceInField(condition, *data, id)) {
        replaced = true;
        // A value replaced by the empty text is gone: the next one has moved to this index.
        if (!data->ItemByID(id, false)) continue;
      }
      ++index;
    }
    return replaced;
  }
  for (const auto& [name, reference] : condition.item.Fields) {
    if (Contains(replace_->ReplaceFieldIDs, reference) && ReplaceInField(condition, *data, reference)) replaced = true;
  }
  return replaced;
}

bool TDBDataSearchProcessor::ReplaceInField(const Condition& condition, TDBData& data, std::int32_t id) {
  if (replace_->StopFlag && *replace_->StopFlag) return false;
  const TDBDataItem* existing = data.ItemByID(id, false);
  const std::string& pattern = condition.item.Value;
  const std::string& replacement = replace_->ReplaceValue;
  if (!existing && !(pattern == kAnyValue && !replace_->ExistingOnly)) return false;
  std::string text = existing ? existing->Value : std::string();
  const std::string original = text;
  bool stop = false;
  const auto accepted = [&](std::string_view candidate) {
    return !OnPromptReplace || OnPromptReplace(text, stop, candidate, replacement);
  };

  if (pattern == kAnyValue) {
    if (text == replacement || accepted(replacement)) text = replacement;
  } else if (!pattern.empty()) {
    const auto searchForm = [&](std::string_view s) { return request_.CaseSensitive ? std::string(s) : UpStr(s); };
    const std::string word = searchForm(pattern);
    std::string search = searchForm(text);
    for (std::size_t at = search.find(word); at != std::string::npos && !stop; at = search.find(word, at)) {
      if (replace_->WholeWordsOnly && !IsWholeWordAt(search, at, word.size())) {
        ++at;
        continue;
      }
      std::string candidate = text.substr(0, at) + replacement + text.substr(at + word.size());
      if (replace_->PromptOnReplace && candidate != text && !accepted(candidate)) {
        ++at;
        continue;
      }
      text = std::move(candidate);
      search = searchForm(text);
      at += replacement.size();
    }
  }
  if (stop && replace_->StopFlag) *replace_->StopFlag = true;
  if (text == original && existing) return false;
  if (!existing && text.empty()) return false;
  data.Put(id, text, {});
  return true;
}

}  // namespace ventrolo
