#include "program/database_window.h"

#include <fmt/format.h>

#include <numeric>

#include "base/exceptions.h"
#include "base/prompt.h"
#include "base/strings.h"
#include "chem/molecule/coord_molecule.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"
#include "edmol/bridge/draw_ed_mol.h"
#include "filters/picture/picture_filters.h"
#include "platform/ui/conditions_dialog.h"
#include "platform/ui/record_browser.h"
#include "store/moldb/molecule_database.h"

namespace ventrolo {

namespace {

constexpr std::string_view kSearchCaption = "Search Database";
constexpr std::string_view kReplaceCaption = "Replace in Database";
constexpr std::int32_t kPictureResolution = 96;
/// The room a record's structure is fitted into, page units: five inches by three and a half.
constexpr TRect kRecordFrame{0, 0, 1500, 1050};
constexpr std::string_view kJunctions[] = {"", "AND", "OR", "AND NOT", "OR NOT", "NOT"};

/// The request that the dialog's rows or its edited query text make.
template <typename Request>
void FillRequest(const ui::Conditions& conditions, Request& request) {
  request.FreeAll();
  if (conditions.queryEdited) {
    request.SetText(conditions.queryText);
  } else {
    for (const ui::ConditionRow& row : conditions.rows) {
      auto item = std::make_unique<TDBDataSearchItem>();
      item->Junction = request.IsEmpty() ? row.junction.find("NOT") != std::string::npos ? "NOT" : "" : row.junction;
      if (!row.field.empty()) item->AddField(row.field);
      item->Operator = row.op;
      item->Value = row.value;
      request.Add(std::move(item));
    }
  }
  request.CaseSensitive = conditions.caseSensitive;
}

ui::Conditions ConditionsOf(const TDataSearchRequest& request) {
  ui::Conditions conditions;
  for (const TDBDataSearchItem* item : request) {
    const std::string field = item->Fields.IsEmpty() ? std::string() : item->Fields.begin()->first;
    conditions.rows.push_back({item->Junction, field, item->Operator, item->Value});
  }
  conditions.caseSensitive = request.CaseSensitive;
  return conditions;
}

std::optional<std::string> Problem(TDataSearchRequest& request, const ui::Conditions& conditions) {
  if (request.IsEmpty())
    return conditions.queryEdited ? "The query text holds no complete condition." : "Add a condition first.";
  int bad = -1;
  if (!request.Validate(bad))
    return fmt::format("Condition {} is not complete, or its value is no number or date that can be read.", bad);
  return std::nullopt;
}

class TDatabaseView {
 public:
  TDatabaseView(QWidget* owner, std::unique_ptr<TMoleculeDatabase> database, bool writable)
      : owner_(owner), database_(std::move(database)), writable_(writable) {
    ShowAll();
  }

  void Run() {
    ui::RecordBrowser browser;
    browser.title = database_->DisplayName();
    browser.count = [this] { return static_cast<int>(shown_.size()); };
    browser.page = [this](int index) { return Page(index); };
    browser.actions = {{"&Search...", [this] { return Search(); }},
                       {"&Replace...", [this] { return Replace(); }},
                       {"Show &All", [this] {
                          ShowAll();
                          return true;
                        }}};
    ui::RunRecordBrowser(owner_, browser);
  }

 private:
  void ShowAll() {
    shown_.resize(static_cast<std::size_t>(database_->Count()));
    std::iota(shown_.begin(), shown_.end(), 1);
  }

  ui::RecordPage Page(int index) {
    const int number = shown_[static_cast<std::size_t>(index)];
    ui::RecordPage page;
    page.heading =
        shown_.size() == static_cast<std::size_t>(database_->Count())
            ? fmt::format("Record {} of {}", number, database_->Count())
            : fmt::format("Record {} of {} ({} of {} found)", number, database_->Count(), index + 1, shown_.size());
    try {
      const TDBData data = database_->Data(number);
      for (const TDBDataName* field : database_->Fields().FieldsInOrder(true, true)) {
        const std::string value = data.ValueByID(field->ID);
        if (!value.empty()) page.fields.emplace_back(field->Value, value);
      }
      page.fields.emplace_back(kWeightFieldName, WeightText(database_->Weight(number)));
      page.picture = RecordPicture(*database_->Molecule(number));
    } catch (const EQORException& failure) {
      page.fields.emplace_back("Error", failure.Message());
    }
    return page;
  }

  ui::ConditionsDialog DialogSpec(bool replace) const {
    ui::ConditionsDialog dialog;
    dialog.title = std::string(replace ? kReplaceCaption : kSearchCaption);
    dialog.replace = replace;
    dialog.junctions.assign(std::begin(kJunctions), std::end(kJunctions));
    dialog.fieldNames = {std::string(kAnyField), std::string(kAllFields)};
    for (const TDBDataName* field : database_->Fields().FieldsInOrder(true, false))
      dialog.fieldNames.push_back(field->Value);
    // The weight is no stored field, but what the records show can be searched; it is not replaced.
    if (!replace) dialog.fieldNames.emplace_back(kWeightFieldName);
    for (int code = 0; code < kSearchOperatorCount; ++code)
      dialog.operators.emplace_back(SearchOperatorName(static_cast<SearchOperator>(code)));
    dialog.textOf = [](const ui::Conditions& conditions) {
      TDataSearchRequest request;
      FillRequest(conditions, request);
      return request.CreateProcessor()->GetText();
    };
    dialog.check = [](const ui::Conditions& conditions) {
      TDataSearchRequest request;
      FillRequest(conditions, request);
      return Problem(request, conditions);
    };
    return dialog;
  }

  bool Search() {
    TDataSearchRequest request(true, "");
    ui::Conditions conditions = ConditionsOf(request);
    if (!ui::RunConditionsDialog(owner_, DialogSpec(false), conditions)) return false;
    FillRequest(conditions, request);
    request.SaveToRegistry("");
    try {
      std::vector<int> found = database_->Search(request);
      if (found.empty()) {
        MessageBoxFunc(WindowRef(), "No record matches the conditions. The records shown stay as they were.",
                       kSearchCaption, mb::kIconInformation);
        return false;
      }
      shown_ = std::move(found);
    } catch (const EQORException& failure) {
      MessageBoxFunc(WindowRef(), failure.Message(), kSearchCaption, mb::kIconError);
      return false;
    }
    return true;
  }

  bool Replace() {
    if (!writable_) {
      MessageBoxFunc(WindowRef(),
                     fmt::format("{} is open for reading only: another program holds it, or it is write-protected.",
                                 database_->DisplayName()),
                     kReplaceCaption, mb::kIconError);
      return false;
    }
    TDataReplaceRequest request(true, "");
    ui::Conditions conditions = ConditionsOf(request);
    conditions.replaceValue = request.ReplaceValue;
    conditions.wholeWordsOnly = request.WholeWordsOnly;
    conditions.promptOnReplace = request.PromptOnReplace;
    if (!ui::RunConditionsDialog(owner_, DialogSpec(true), conditions)) return false;
    FillRequest(conditions, request);
    request.ReplaceValue = conditions.replaceValue;
    request.WholeWordsOnly = conditions.wholeWordsOnly;
    request.PromptOnReplace = conditions.promptOnReplace;
    request.ExistingOnly = conditions.existingOnly;
    request.SaveToRegistry("");
    const auto prompt = [](std::string_view oldText, bool& stop, std::string_view newText, std::string_view) {
      const int answer = MessageBoxFunc(
          WindowRef(), fmt::format("Replace\n\n{}\n\nby\n\n{}\n\n(Cancel stops the replace.)", oldText, newText),
          kReplaceCaption, mb::kYesNoCancel | mb::kIconQuestion);
      if (answer == mb::kIdCancel) stop = true;
      return answer == mb::kIdYes;
    };
    try {
      const std::vector<int> changed = database_->Replace(request, {}, prompt);
      MessageBoxFunc(WindowRef(),
                     changed.empty() ? std::string("No value was replaced.")
                                     : fmt::format("Values of {} records were replaced and saved in {}.",
                                                   changed.size(), database_->DisplayName()),
                     kReplaceCaption, mb::kIconInformation);
    } catch (const EQORException& failure) {
      MessageBoxFunc(WindowRef(), failure.Message(), kReplaceCaption, mb::kIconError);
    }
    return false;
  }

  QWidget* owner_;
  std::unique_ptr<TMoleculeDatabase> database_;
  bool writable_;
  /// The numbers of the records shown, in order.
  std::vector<int> shown_;
};

}  // namespace

TRasterImage RecordPicture(const TMolecule& molecule) {
  if (molecule.Count() == 0) return TRasterImage(0, 0);
  // The atoms with their drawing coordinates: the attached data alone would leave the copy without atoms.
  T2DCoordMolecule drawn;
  drawn.Assign(molecule, true);
  TPicture picture(nullptr, kPageResolution);
  std::unique_ptr<TDrawEdMol> mol = TDrawEdMol::Create(drawn, &picture);
  if (!mol->FitInto(kRecordFrame, static_cast<float>(kPageResolution), true, true)) return TRasterImage(0, 0);
  picture.Insert(std::move(mol));
  return RenderPictureImage(picture, kPictureResolution, RGBColor(255, 255, 255));
}

bool IsMolDatabaseFile(const std::filesystem::path& path) {
  return SameText(path.extension().string(), kMolDatabaseExtension);
}

void BrowseMolDatabase(QWidget* owner, const std::filesystem::path& path) {
  std::unique_ptr<TMoleculeDatabase> database;
  bool writable = true;
  try {
    database = TMoleculeDatabase::Open(path, true);
  } catch (const EFail&) {
    // Another program may hold it for writing, or the file is write-protected: it can still be read.
    database = TMoleculeDatabase::Open(path, false);
    writable = false;
  }
  TDatabaseView(owner, std::move(database), writable).Run();
}

}  // namespace ventrolo
