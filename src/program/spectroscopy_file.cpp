#include "program/spectroscopy_file.h"

#include <fmt/format.h>

#include "base/exceptions.h"
#include "chem/convert/clean_dll.h"
#include "chem/convert/ed_molecule.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/styles/style_defaults.h"
#include "document/table/table_object.h"
#include "document/text/draw_text.h"
#include "editor/graphic/tool_styles.h"
#include "edmol/bridge/edmol_to_molecule.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/molecule_to_edmol.h"
#include "edmol/bridge/picture_molecules.h"
#include "filters/document_file.h"
#include "filters/framework/filter_list.h"
#include "filters/framework/import_text.h"
#include "program/converter_dialogs.h"
#include "store/docman/docman_setup.h"
#include "store/docman/lmdoc_filter.h"

namespace ventrolo {

namespace {

constexpr std::string_view kDescription = "Spectroscopy Document";
constexpr std::string_view kParameterFace = "Arial";
constexpr std::int32_t kParameterFontSize = 10;
/// The table's rows and columns in page units (1/300 inch).
constexpr float kRowHeight = 60;
/// The table's columns are of equal width.
constexpr float kColumnWidth = 525;
/// Between a cell's left edge and its text.
constexpr float kCellPadding = 24;
/// Between the structures and the table.
constexpr float kTableGap = 120;
/// The most parameters shown; a document may hold many more.
constexpr int kMaxShownParameters = 200;

std::unique_ptr<TDocManager>& ManagerSlot() {
  static std::unique_ptr<TDocManager> manager;
  return manager;
}

TGrFontInfo ParameterFont() {
  TGrFontInfo font;
  font.Size = kParameterFontSize;
  font.Name = std::string(kParameterFace);
  return font;
}

/// A molecule whose atoms all stand on one point (a document that keeps no drawing) gets a 2D layout.
std::unique_ptr<TMolecule> DrawableCopy(const TMolecule& molecule) {
  std::unique_ptr<TMolecule> copy = molecule.Clone();
  bool onePoint = copy->Count() > 1;
  for (int atom = 2; atom <= copy->Count() && onePoint; ++atom) {
    onePoint = copy->GetAtomX(atom) == copy->GetAtomX(1) && copy->GetAtomY(atom) == copy->GetAtomY(1);
  }
  if (onePoint) {
    TCleanDLL layout;
    if (layout.IsLoaded()) layout.CleanAll(*copy, true);
  }
  return copy;
}

void AddMolecules(TLMDocument& root, TPicture& page) {
  auto* molecules = dynamic_cast<TLMDocMolecules*>(root.GetSubObject("Molecules", false, TLMDocMolecules::kClassID));
  if (!molecules || molecules->RefColumnID() < 0) return;
  TPicture scratch(page.Owner(), page.Resolution());
  for (int i = 0; i < molecules->LineCount(); ++i) {
    auto* held = dynamic_cast<TLMDocMolecule*>(molecules->LineAt(i)->FieldAt(molecules->RefColumnID())->AsObject());
    if (!held || !held->Molecule() || held->Molecule()->Count() == 0) continue;
    scratch.Insert(TExternEdMol::Create(*DrawableCopy(*held->Molecule()), scratch));
  }
  if (scratch.ObjectCount() == 0) return;
  ResizeOnImport(scratch, true, false);
  ArrangeInRows(scratch, page.Owner() != nullptr ? page.Owner()->CurrentPageFormat() : nullptr);
  page.AddPicture(scratch);
}

/// The parameters of the document (its own values and those of its "Parameters" table) as rows of name
/// and value.
std::vector<std::pair<std::string, std::string>> ParameterRows(TLMDocument& root) {
  std::vector<std::pair<std::string, std::string>> rows;
  const auto collect = [&](TLMDocParams& table) {
    for (int i = 0; i < table.LineCount() && static_cast<int>(rows.size()) < kMaxShownParameters; ++i) {
      TLMDocTableField* value = table.ValueAt(i);
      TLMDocTableField* name = table.NameColumn() ? table.Line(i)->Field(*table.NameColumn()) : nullptr;
      if (!value || !name || !value->IsAssigned()) continue;
      const LMType type = value->ValueType();
      if (type == LMType::Object || type == LMType::ObjectRef || type == LMType::Unknown) continue;
      rows.emplace_back(name->AsString(), value->AsString());
    }
  };
  collect(root);
  if (TLMDocParameters* parameters = root.GetParameters(false)) collect(*parameters);
  return rows;
}

void AddParameterTable(TLMDocument& root, TPicture& page) {
  const auto rows = ParameterRows(root);
  if (rows.empty()) return;
  const TRect content = page.ObjectCount() > 0 ? page.GetBoundsRect() : TRect{};
  const float left = static_cast<float>(content.Left);
  const float top = page.ObjectCount() > 0 ? static_cast<float>(content.Bottom) + kTableGap : 0.0f;
  const TRRect frame{left, top, left + 2 * kColumnWidth, top + kRowHeight * static_cast<float>(rows.size())};
  const TToolStyle pen(page, static_cast<const TPenStyle*>(nullptr), TPenStyle{TGrPenInfo{}});
  const TToolStyle brush(page, static_cast<const TBrushStyle*>(nullptr),
                         TBrushStyle{TGrBrushInfo{kBrushSolid, 0xFFFFFF}});
  const TToolStyle cell(page, static_cast<const TCellStyle*>(nullptr), TCellStyle{TCellStyleData{}});
  const TToolStyle table(page, static_cast<const TTableStyle*>(nullptr), TTableStyle{TTableStyleData{}});
  auto object = std::make_unique<TTableObject>(&page, cell.Get(), pen.Get(), brush.Get(), table.Get(),
                                               TTableSize{2, static_cast<std::int32_t>(rows.size())}, frame);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < 2; ++column) {
      const std::string& text = column == 0 ? rows[row].first : rows[row].second;
      const float x = left + kColumnWidth * static_cast<float>(column) + kCellPadding;
      const float y = top + kRowHeight * static_cast<float>(row);
      std::unique_ptr<TGraphObject> label = CreateTextObjectFromString(
          page, text.empty() ? " " : text, {x, y, x + kColumnWidth - 2 * kCellPadding, y + kRowHeight}, ParameterFont(),
          false, nullptr);
      if (label) object->AddObjectToCell(column, static_cast<std::int32_t>(row), false, label);
    }
  }
  page.Insert(std::move(object));
}

std::string ReadFailure(const std::filesystem::path& path, TDocManager& manager) {
  const std::string message = manager.GetErrorMessage();
  return fmt::format("{} could not be read as a spectroscopy document{}{}", path.string(), message.empty() ? "" : ": ",
                     message);
}

}  // namespace

TDocManager& ProgramDocManager() {
  if (!ManagerSlot()) ManagerSlot() = MakeProgramDocManager();
  return *ManagerSlot();
}

void RegisterDocumentManager() {
  ProgramDocManager().SetDialogs(MakeDocManagerDialogs());
  SetContentDocumentReader([](const std::filesystem::path& path) -> std::unique_ptr<TGraphDocument> {
    if (IsLMDocumentFile(path)) return ReadSpectroscopyDocument(path);
    // A file that none of the program's own filters reads may be one that a converter program turns into a
    // store document.
    if (FileKindOf(path) != TFileKind::Unknown || !ConverterFor(path)) return nullptr;
    const std::vector<TGrExpImpFilter*> importers = FiltersWithFlag(FilterList(), kFilterImports);
    return FindFilterByExtension(importers, path) ? nullptr : ReadSpectroscopyDocument(path);
  });
  for (std::int32_t i = 0; i < FilterList().Count(); ++i) {
    if (dynamic_cast<const TSpectroscopyDocumentFilter*>(FilterList().At(i))) return;
  }
  RegisterFilter(std::make_unique<TSpectroscopyDocumentFilter>());
}

TBaseDocFilter* ConverterFor(const std::filesystem::path& path) {
  std::vector<TBaseDocFilter*> converters;
  ProgramDocManager().CollectFiltersByTypes(kAllDocTypes, filter_flag::kExternalProgram, converters);
  for (TBaseDocFilter* converter : converters) {
    if (converter->HasFlag(filter_flag::kImports) && converter->MatchesFileMask(path)) return converter;
  }
  return nullptr;
}

std::unique_ptr<TGraphDocument> ReadSpectroscopyDocument(const std::filesystem::path& path) {
  TDocManager& manager = ProgramDocManager();
  std::uint16_t code = doc_code::kOk;
  TBaseDocFilter* converter = IsLMDocumentFile(path) ? nullptr : ConverterFor(path);
  const TDocRef read = converter ? manager.ImportFile(kAllDocTypes, path, converter->GetId(), code)
                                 : manager.OpenFile(kAllDocTypes, path, code);
  if (!read) throw EFail("{}", ReadFailure(path, manager));
  std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateNamed(path.filename().string());
  TPicture& page = *document->CurrentPicture();
  AddMolecules(read->Root(), page);
  AddParameterTable(read->Root(), page);
  document->SetModified(false);
  return document;
}

TSpectroscopyDocumentFilter::TSpectroscopyDocumentFilter()
    : TGrExpImpFilter(kFilterImports | kFilterExports, std::string(kDescription),
                      std::string(TLMDocumentFilter::kMasks)) {}

std::unique_ptr<TGraphDocument> TSpectroscopyDocumentFilter::ImportDocument(const std::filesystem::path& fileName) {
  return ReadSpectroscopyDocument(fileName);
}

std::unique_ptr<TPicture> TSpectroscopyDocumentFilter::ImportObject(const std::filesystem::path& fileName) {
  const std::unique_ptr<TGraphDocument> document = ReadSpectroscopyDocument(fileName);
  auto picture = std::make_unique<TPicture>(nullptr, kPageResolution);
  picture->AddPicture(*document->CurrentPicture());
  return picture;
}

bool TSpectroscopyDocumentFilter::Export(const std::filesystem::path& fileName, TGraphDocument* document,
                                         TExportOptions /*options*/) {
  if (!document) return false;
  const TDocRef exported = TManagedDocument::Create();
  TLMDocument& root = exported->Root();
  root.SetValue("Title", LMType::String, 0)->SetAsString(fileName.stem().string());
  auto* molecules = static_cast<TLMDocMolecules*>(root.GetSubObject("Molecules", true, TLMDocMolecules::kClassID));
  for (std::int32_t index = 0; index < document->PageCount(); ++index) {
    const TPicture* page = document->GetPagePicture(index);
    if (!page) continue;
    ForEachPictureMolecule(*page, [&](TEdMol& mol) {
      std::unique_ptr<TEdMolecule> molecule = CreateEdMoleculeFromEdMolLoose(mol, false);
      if (!molecule) return;
      auto held = NewLMObject<TLMDocMolecule>(&exported->Model());
      held->SetMolecule(std::move(molecule));
      molecules->AddLine()->FieldAt(molecules->RefColumnID())->SetAsObject(std::move(held));
    });
  }
  return ProgramDocManager().WriteCopyByName(*exported, fileName, TLMDocumentFilter::kName) == doc_code::kOk;
}

}  // namespace ventrolo
