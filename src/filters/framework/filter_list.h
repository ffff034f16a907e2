// The process's list of filters, from which the file dialogs offer the formats, the entry that stands for
// every importable format, and the searches by description and by file extension.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/collection.h"
#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {

using TFilterColl = TColl<TGrExpImpFilter>;

/// The registered filters, in the order of registration; they live until the program ends.
TFilterColl& FilterList();
/// Appends the filter; the list owns it from then on. Null is ignored.
void RegisterFilter(std::unique_ptr<TGrExpImpFilter> filter);
/// Frees every registered filter (at the end of the program, and between tests).
void ClearFilterList();

/// The filters among those given whose flags hold the bit, in their order; not owned.
std::vector<TGrExpImpFilter*> FiltersWithFlag(const TFilterColl& filters, std::uint8_t flag);
std::vector<TGrExpImpFilter*> FiltersWithFlag(std::span<TGrExpImpFilter* const> filters, std::uint8_t flag);

/// The first filter whose description is the text exactly; null when none is.
TGrExpImpFilter* FindFilterByDescription(std::span<TGrExpImpFilter* const> filters, std::string_view text);
/// The first filter of which one of its ";"-separated masks is "*" and the file's extension, case ignored;
/// null when none matches.
TGrExpImpFilter* FindFilterByExtension(std::span<TGrExpImpFilter* const> filters, const std::filesystem::path& file);
/// "*.MOL" for "c:/x/a.mol", "*" for a name without extension.
std::string ExtensionMask(const std::filesystem::path& file);

/// The entry "all importable files" of the open dialog: its mask joins the masks of the importing filters.
class TAllImportableFilter : public TGrExpImpFilter {
 public:
  explicit TAllImportableFilter(std::span<TGrExpImpFilter* const> filters);
};

}  // namespace ventrolo
