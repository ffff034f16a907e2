// The reaction file filters: a reaction file imports as a row of structures, plus signs and an arrow;
// the reaction scheme of the exported picture is written as a reaction file, V2000 or V3000.
#pragma once

#include <optional>

#include "base/geometry.h"
#include "filters/structure/base_mol_filter.h"

namespace ventrolo {

class TRXNFile;
class TTextFile;
struct TReactionScheme;

class TBaseRXNFilter : public TBaseMolFilter {
 public:
  std::uint8_t GetImportKind() override { return kImportDrawing; }
  /// The row built from the file, at the page's left and top margins.
  std::unique_ptr<TPicture> ImportObject(const std::filesystem::path& fileName) override;
  std::uint8_t GetExportKind(const TGraphDocument&, bool) override { return kExportPage; }
  /// False when the page holds no reaction scheme or the file was not written whole.
  bool Export(const std::filesystem::path& fileName, TGraphDocument* document, TExportOptions options) override;
  bool CheckExport(std::string& lossText) override;
  virtual bool WriteReaction(const TReactionScheme& scheme, TTextFile& file) = 0;

  /// The scheme of the document's selection, else of its current page, found without questions.
  std::optional<TReactionScheme> FindDocumentReaction(TGraphDocument& document, bool showMessages);
  /// The document's reaction as reaction file text, every molecule convertible; nothing when there is none.
  /// SchemeBounds then covers its reactants and products.
  std::optional<std::string> ReactionText(TGraphDocument& document, bool showMessages);
  /// The document's reaction, reactants and products both required, as a reaction file object.
  std::unique_ptr<TRXNFile> PageReactionFile(TGraphDocument& document, bool showMessages);
  /// A picture of reaction file text at the page's margins; null when the text is no reaction.
  std::unique_ptr<TPicture> ImportReactionText(std::string_view text);

  /// The scheme analysis needs reactants and products both.
  bool Strict = false;
  /// The bounds of the reactants and products of the last reaction taken as text.
  TRect SchemeBounds{};

 protected:
  TBaseRXNFilter(TGrBaseHandler* handler, std::uint8_t flags, std::string description, TMolLocalHandler* local);
};

class TRXNFilter : public TBaseRXNFilter {
 public:
  TRXNFilter(TGrBaseHandler* handler, TMolLocalHandler* localHandler);
  bool WriteReaction(const TReactionScheme& scheme, TTextFile& file) override;
};

class TRXNFilter3000Export : public TBaseRXNFilter {
 public:
  TRXNFilter3000Export(TGrBaseHandler* handler, TMolLocalHandler* localHandler);
  bool WriteReaction(const TReactionScheme& scheme, TTextFile& file) override;
};

/// The reaction of the page of a structure tool's view, for commands that hold only the tool: reactants
/// and products both required. Bounds receives the bounds of its reactants and products, or an empty
/// rectangle when there is none. Null without a tool or a document.
std::unique_ptr<TRXNFile> PageReaction(TMolLocalHandler* local, bool showMessages, TRect& bounds);

}  // namespace ventrolo
