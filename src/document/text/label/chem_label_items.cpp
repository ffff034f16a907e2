#include "document/text/label/chem_label_items.h"

#include <algorithm>
#include <numeric>

#include "base/chem_texts.h"
#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "document/styles/font_style.h"
#include "document/styles/par_style.h"
#include "document/styles/style_defaults.h"
#include "document/text/rtf/rtf_conversions.h"
#include "document/text/rtf/rtf_reader.h"
#include "document/text/rtf/rtf_writer.h"

namespace ventrolo {
namespace {

constexpr char kAbbreviationMark = 1;
constexpr char kLabelMinus = '~';
constexpr std::string_view kHydrogen = "H";
/// The layout width of a label text; a label is written as one run and never broken by its owner.
constexpr std::int32_t kLabelWidthUnset = 10;

std::vector<TLabelAbbreviation>& Table() {
  static std::vector<TLabelAbbreviation> table;
  return table;
}

char MatchingBracket(char c) {
  switch (c) {
    case '(':
      return ')';
    case '[':
      return ']';
    case '{':
      return '}';
    case ')':
      return '(';
    case ']':
      return '[';
    case '}':
      return '{';
    default:
      return ' ';
  }
}

bool TakesAttachments(const TChemItem* item) {
  return item && (item->Kind == TChemItemKind::Element || item->Kind == TChemItemKind::Text ||
                  item->Kind == TChemItemKind::Group);
}

std::vector<int> Range(int from, std::size_t count) {
  std::vector<int> range(count);
  std::iota(range.begin(), range.end(), from);
  return range;
}

/// The parser of one label: abbreviations are marked first, so that their letters are not read as symbols.
class TLabelParser {
 public:
  TLabelParser(std::string_view label, bool toNormal) : text_(label), toNormal_(toNormal) { MarkAbbreviations(); }

  void ParseList(TChemItemList& list, std::size_t& pos, char closing) {
    while (pos < text_.size()) {
      const char c = text_[pos];
      if (IsDecDigit(c)) {
        ParseDigits(list, pos);
      } else if (IsUpperLetter(c)) {
        std::size_t length = pos + 1 < text_.size() && IsLowerLetter(text_[pos + 1]) ? 2 : 1;
        const std::string symbol = text_.substr(pos, length);
        const IElementSymbols* elements = ElementSymbols();
        if (!elements || elements->FindElementSymbol(symbol).empty()) Fail();
        Append(list, TChemItemKind::Element, symbol, Range(static_cast<int>(pos), length));
        pos += length;
      } else if (c == '(' || c == '[' || c == '{') {
        auto item = std::make_unique<TChemItem>();
        item->Kind = TChemItemKind::Group;
        item->Opening = c;
        item->Closing = MatchingBracket(c);
        item->OpeningSource = static_cast<int>(pos);
        item->Group = std::make_unique<TChemItemList>();
        ++pos;
        ParseList(*item->Group, pos, item->Closing);
        if (pos >= text_.size() || text_[pos] != item->Closing) Fail();
        item->ClosingSource = static_cast<int>(pos);
        ++pos;
        list.Items.push_back(std::move(item));
      } else if (c == ')' || c == ']' || c == '}') {
        if (c != closing) Fail();
        return;
      } else if (c == '"' || c == '\'') {
        const std::size_t end = text_.find(c, pos + 1);
        if (end == std::string::npos) Fail();
        Append(list, TChemItemKind::Text, text_.substr(pos, end + 1 - pos),
               Range(static_cast<int>(pos), end + 1 - pos));
        pos = end + 1;
      } else if (c == '+' || c == kLabelMinus) {
        TChemItem* last = list.Items.empty() ? nullptr : list.Items.back().get();
        if (!TakesAttachments(last) || last->Charge != 0) Fail();
        last->Charge = c == '+' ? 1 : -1;
        last->ChargeSource = static_cast<int>(pos);
        ++pos;
      } else if (c == '%' || c == '*' || c == '-' || c == '=') {
        Append(list, TChemItemKind::Other, std::string(1, c), {static_cast<int>(pos)});
        ++pos;
      } else if (c == kAbbreviationMark) {
        ParseAbbreviation(list, pos);
      } else {
        Fail();
      }
    }
    if (closing != ' ') Fail();
  }

 private:
  struct TMark {
    std::size_t Position;
    std::size_t Entry;
  };

  [[noreturn]] static void Fail() { RaiseFailForClass("TChemItemList"); }

  static void Append(TChemItemList& list, TChemItemKind kind, std::string text, std::vector<int> sources) {
    auto item = std::make_unique<TChemItem>();
    item->Kind = kind;
    item->Text = std::move(text);
    item->TextSources = std::move(sources);
    list.Items.push_back(std::move(item));
  }

  void MarkAbbreviations() {
    const std::vector<TLabelAbbreviation>& table = LabelAbbreviations();
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
      const std::string& input = toNormal_ ? table[entry].Mirrored : table[entry].Normal;
      if (input.empty()) continue;
      for (std::size_t at = text_.find(input); at != std::string::npos;) {
        if (TakesSymbolLetter(at)) {
          at = text_.find(input, at + 1);
          continue;
        }
        marks_.push_back({at, entry});
        std::fill_n(text_.begin() + static_cast<std::ptrdiff_t>(at), input.size(), kAbbreviationMark);
        at = text_.find(input, at + input.size());
      }
    }
  }

  /// An entry that begins with a small letter (nBu) does not take the second letter of an element symbol
  /// (the "n" of SnBu3).
  bool TakesSymbolLetter(std::size_t at) const {
    if (at == 0 || !IsLowerLetter(text_[at]) || !IsUpperLetter(text_[at - 1])) return false;
    const IElementSymbols* elements = ElementSymbols();
    return elements && !elements->FindElementSymbol(text_.substr(at - 1, 2)).empty();
  }

  void ParseDigits(TChemItemList& list, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text_.size() && IsDecDigit(text_[pos])) ++pos;
    const std::string digits = text_.substr(start, pos - start);
    TChemItem* last = list.Items.empty() ? nullptr : list.Items.back().get();
    std::int32_t count = 0;
    if (TakesAttachments(last) && last->Count == 0 && TextToInt(digits, count) && count > 0) {
      last->Count = count;
      last->CountSources = Range(static_cast<int>(start), digits.size());
      return;
    }
    Append(list, TChemItemKind::Other, digits, Range(static_cast<int>(start), digits.size()));
  }

  void ParseAbbreviation(TChemItemList& list, std::size_t& pos) {
    const auto mark = std::find_if(marks_.begin(), marks_.end(), [pos](const TMark& m) { return m.Position == pos; });
    if (mark == marks_.end()) Fail();
    const TLabelAbbreviation& entry = LabelAbbreviations()[mark->Entry];
    const std::string& output = toNormal_ ? entry.Normal : entry.Mirrored;
    std::vector<int> sources(output.size());
    for (std::size_t k = 0; k < output.size(); ++k) {
      // The input character that each output character is.
      std::size_t inputIndex = k;
      if (toNormal_) {
        inputIndex = static_cast<std::size_t>(entry.MirroredIndex[k]);
      } else {
        const auto at = std::find(entry.MirroredIndex.begin(), entry.MirroredIndex.end(), static_cast<int>(k));
        inputIndex = static_cast<std::size_t>(at - entry.MirroredIndex.begin());
      }
      sources[k] = static_cast<int>(pos + inputIndex);
    }
    Append(list, TChemItemKind::Text, output, std::move(sources));
    pos += entry.Normal.size();
  }

  std::string text_;
  bool toNormal_;
  std::vector<TMark> marks_;
};

void EmitNumber(std::string& out, std::vector<int>& sources, std::int32_t number, const std::vector<int>& from,
                int fallback) {
  const std::string digits = IntToText(number);
  for (std::size_t k = 0; k < digits.size(); ++k) {
    out += digits[k];
    sources.push_back(k < from.size() ? from[k] : (from.empty() ? fallback : from.back()));
  }
}

void BuildList(const TChemItemList& list, bool toNormal, std::string& out, std::vector<int>& sources) {
  // Both directions write the items in reverse order: COOH and HOOC turn into each other.
  for (auto it = list.Items.rbegin(); it != list.Items.rend(); ++it) {
    const TChemItem& item = **it;
    const int anchor = item.Kind == TChemItemKind::Group ? item.OpeningSource
                                                         : (item.TextSources.empty() ? 0 : item.TextSources.front());
    const auto mainPart = [&] {
      if (item.Kind == TChemItemKind::Group) {
        out += item.Opening;
        sources.push_back(item.OpeningSource);
        BuildList(*item.Group, toNormal, out, sources);
        out += item.Closing;
        sources.push_back(item.ClosingSource);
      } else {
        out += item.Text;
        sources.insert(sources.end(), item.TextSources.begin(), item.TextSources.end());
      }
      if (item.Count != 0) EmitNumber(out, sources, item.Count, item.CountSources, anchor);
    };
    // The charge closes the item in both directions: NH4+ and H4N+, never N+H4.
    const auto chargePart = [&] {
      if (item.Charge == 0) return;
      out += item.Charge > 0 ? '+' : kLabelMinus;
      sources.push_back(item.ChargeSource >= 0 ? item.ChargeSource : anchor);
    };
    const auto hydrogenPart = [&] {
      if (item.HCount <= 0) return;
      out += kHydrogen;
      sources.push_back(item.HSource >= 0 ? item.HSource : anchor);
      if (item.HCount > 1)
        EmitNumber(out, sources, item.HCount, item.HCountSources, item.HSource >= 0 ? item.HSource : anchor);
    };
    if (toNormal) {
      mainPart();
      hydrogenPart();
    } else {
      hydrogenPart();
      mainPart();
    }
    chargePart();
  }
}

}  // namespace

void SetLabelAbbreviations(std::vector<TLabelAbbreviation> table) {
  std::erase_if(table, [](const TLabelAbbreviation& entry) {
    return entry.Normal.size() != entry.Mirrored.size() || entry.MirroredIndex.size() != entry.Normal.size() ||
           std::any_of(entry.MirroredIndex.begin(), entry.MirroredIndex.end(),
                       [&](int index) { return index < 0 || static_cast<std::size_t>(index) >= entry.Normal.size(); });
  });
  Table() = std::move(table);
}

const std::vector<TLabelAbbreviation>& LabelAbbreviations() { return Table(); }

TChemItemList::TChemItemList(std::string_view label, bool toNormal) {
  TLabelParser parser(label, toNormal);
  std::size_t pos = 0;
  parser.ParseList(*this, pos, ' ');
  MergeHydrogens(toNormal);
}

void TChemItemList::MergeHydrogens(bool toNormal) {
  for (std::size_t index = Items.size(); index-- > 0;) {
    TChemItem& item = *Items[index];
    if (item.Group) item.Group->MergeHydrogens(toNormal);
    if (item.Kind != TChemItemKind::Element || item.Text != kHydrogen) continue;
    // The hydrogens join the item that they follow in the reading direction; a hydrogen that ends a
    // mirrored label (NH4+ read from the right) follows nothing and stays with the item before it.
    std::size_t neighbourIndex = toNormal ? index + 1 : index - 1;
    if (toNormal && neighbourIndex >= Items.size()) neighbourIndex = index - 1;
    if (index == 0 && (!toNormal || Items.size() == 1)) continue;
    TChemItem& neighbour = *Items[neighbourIndex];
    if (!TakesAttachments(&neighbour) || neighbour.HCount != 0) continue;
    if (neighbour.Kind == TChemItemKind::Element && neighbour.Text == kHydrogen) {
      neighbour.Count = item.Count == 0 ? 2 : item.Count + 1;
      if (neighbour.CountSources.empty()) neighbour.CountSources = item.TextSources;
    } else {
      neighbour.HCount = item.Count == 0 ? 1 : item.Count;
      neighbour.HSource = item.TextSources.empty() ? -1 : item.TextSources.front();
      neighbour.HCountSources = item.CountSources;
    }
    if (neighbour.Charge == 0 && item.Charge != 0) {
      neighbour.Charge = item.Charge;
      neighbour.ChargeSource = item.ChargeSource;
    }
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

std::string TChemItemList::BuildText(bool toNormal, std::vector<int>& sources) const {
  std::string out;
  sources.clear();
  BuildList(*this, toNormal, out, sources);
  if (out.size() > kMaxLabelLength) {
    out.resize(kMaxLabelLength);
    sources.resize(kMaxLabelLength);
  }
  return out;
}

int ConvertLabel(std::string_view label, bool toNormal, std::int32_t& caret, std::string& result,
                 std::vector<int>& sources) {
  label = label.substr(0, std::min(label.size(), kMaxLabelLength));
  result = std::string(label);
  sources = Range(0, label.size());
  if (IsBlankStr(label) || IsBracketLabel(label)) return -1;
  const auto length = static_cast<std::int32_t>(label.size());
  // The caret counts from the label's reading start: a mirrored label reads from the right.
  const std::int32_t source = toNormal ? length - caret - 1 : caret;
  std::string converted;
  std::vector<int> positions;
  try {
    TChemItemList items(label, toNormal);
    converted = items.BuildText(toNormal, positions);
  } catch (const EFail&) {
    return -1;
  }
  std::int32_t newCaret = 0;
  const auto at = std::find(positions.begin(), positions.end(), source);
  if (at != positions.end()) newCaret = static_cast<std::int32_t>(at - positions.begin());
  const auto newLength = static_cast<std::int32_t>(converted.size());
  if (!toNormal) newCaret = newLength - newCaret - 1;
  caret = newCaret >= 0 && newCaret < newLength ? newCaret : 0;
  result = std::move(converted);
  sources = std::move(positions);
  return 1;
}

std::string CollapseHydrogenRuns(std::string_view text) {
  std::string result;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != 'H') {
      result += text[at++];
      continue;
    }
    std::size_t run = 0;
    while (at + run < text.size() && text[at + run] == 'H') ++run;
    result += 'H';
    if (run > 1) result += IntToText(static_cast<std::int64_t>(run));
    at += run;
  }
  return result;
}

int ConvertLabelWithHydrogens(std::string_view label, bool toNormal, std::string& result, std::vector<int>& sources) {
  // Where each character of the collapsed label stands in the label as given.
  std::vector<int> collapsedSources;
  for (std::size_t at = 0; at < label.size();) {
    std::size_t run = 1;
    if (label[at] == 'H') {
      while (at + run < label.size() && label[at + run] == 'H') ++run;
    }
    collapsedSources.push_back(static_cast<int>(at));
    if (run > 1) {
      for (std::size_t k = 0; k < IntToText(static_cast<std::int64_t>(run)).size(); ++k) {
        collapsedSources.push_back(static_cast<int>(at + 1));
      }
    }
    at += run;
  }
  std::int32_t caret = 0;
  const int answer = ConvertLabel(CollapseHydrogenRuns(label), toNormal, caret, result, sources);
  for (int& source : sources) {
    source = source >= 0 && static_cast<std::size_t>(source) < collapsedSources.size()
                 ? collapsedSources[static_cast<std::size_t>(source)]
                 : 0;
  }
  return answer;
}

bool ConvertRtfLabel(std::string_view rtfLabel, bool toNormal, std::string& rtf) {
  rtf = std::string(rtfLabel);
  const std::string plain = RtfToPlainText(rtfLabel);
  std::string converted;
  std::vector<int> sources;
  if (ConvertLabelWithHydrogens(plain, toNormal, converted, sources) < 0) return false;
  TStyledText source = RtfToFormatText(rtfLabel);
  if (!source) return false;
  TStyledText result;
  std::unique_ptr<TParStyle> parStyle;
  std::unique_ptr<TFontStyle> font;
  for (std::size_t k = 0; k < converted.size(); ++k) {
    if (!source.Text->GetFormatAt(sources[k], parStyle, font)) continue;
    TFontStyle* kept = result.Keep(std::move(font));
    if (!result.Text)
      result.Text = std::make_unique<TFormatText>(result.Keep(std::move(parStyle)), source.Text->Width, kept);
    const char c = converted[k] == kLabelMinus ? '-' : converted[k];
    result.Text->InsertString(std::string_view(&c, 1), kept);
  }
  if (!result.Text) return false;
  rtf = FormatTextToRtf(result.Text.get());
  return true;
}

std::string FormatLabelRtf(std::string_view label, const TFontStyle* font) {
  TStyledText source = IsPlainText(label) ? TStyledText() : RtfToFormatText(label);
  TStyledText result;
  const TFontStyle& base =
      font ? *font : *result.Keep(std::make_unique<TFontStyle>(DefaultFontInfo(), DefaultTextResolution));
  TFontStyle* normal = result.Keep(std::make_unique<TFontStyle>(base));
  TFontStyle* super = nullptr;
  TFontStyle* sub = nullptr;
  const auto scriptFont = [&](TFontStyle*& slot, std::uint16_t style) {
    if (!slot) {
      TGrFontInfo info = base.Info();
      info.Style = style;
      slot = result.Keep(std::make_unique<TFontStyle>(info, base.Resolution()));
    }
    return slot;
  };
  const TParFormat& format = source ? source.Text->FirstItem()->Style->Format() : DefaultParRecord();
  result.Text = std::make_unique<TFormatText>(result.Keep(std::make_unique<TParStyle>(format)),
                                              source ? source.Text->Width : kLabelWidthUnset, normal);
  if (!source) {
    result.Text->InsertString(label, normal);
  } else {
    for (const auto& paragraph : *source.Text) {
      for (const auto& line : *paragraph) {
        for (const auto& block : *line) {
          const std::uint16_t script = block->Font->Info().Style & kFontScriptMixed;
          TFontStyle* target = script == kFontSuperscript ? scriptFont(super, kFontSuperscript)
                               : script == kFontSubscript ? scriptFont(sub, kFontSubscript)
                                                          : normal;
          result.Text->InsertString(block->View(), target);
        }
      }
    }
  }
  result.DropUnusedStyles();
  return FormatTextToRtf(result.Text.get());
}

std::string MakeIndexedLabelRtf(std::int32_t number, bool superscript, const TFontStyle* font) {
  TStyledText text;
  const TFontStyle& base =
      font ? *font : *text.Keep(std::make_unique<TFontStyle>(DefaultFontInfo(), DefaultTextResolution));
  TFontStyle* normal = text.Keep(std::make_unique<TFontStyle>(base));
  text.Text = std::make_unique<TFormatText>(text.Keep(std::make_unique<TParStyle>(DefaultParRecord())),
                                            kLabelWidthUnset, normal);
  text.Text->InsertString("R", normal);
  if (number > 0) {
    TGrFontInfo info = base.Info();
    info.Style = superscript ? kFontSuperscript : kFontSubscript;
    text.Text->InsertString(IntToText(number), text.Keep(std::make_unique<TFontStyle>(info, base.Resolution())));
  }
  return FormatTextToRtf(text.Text.get());
}

}  // namespace ventrolo
