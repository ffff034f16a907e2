#include "filters/framework/filter_list.h"

#include "base/resources.h"
#include "base/strings.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kFilterListLimit = 10;
constexpr ResId kAllImportableDescription{12108};
constexpr char kMaskSeparator = ';';

std::string JoinedImportMasks(std::span<TGrExpImpFilter* const> filters) {
  std::string masks;
  for (const TGrExpImpFilter* filter : filters) {
    if (!(filter->Flags() & kFilterImports) || filter->Mask().empty()) continue;
    if (!masks.empty()) masks += kMaskSeparator;
    masks += filter->Mask();
  }
  return masks;
}

}  // namespace

TFilterColl& FilterList() {
  static TFilterColl list(kFilterListLimit, kFilterListLimit);
  return list;
}

void RegisterFilter(std::unique_ptr<TGrExpImpFilter> filter) {
  if (filter) FilterList().Insert(std::move(filter));
}

void ClearFilterList() { FilterList().FreeAll(); }

std::vector<TGrExpImpFilter*> FiltersWithFlag(const TFilterColl& filters, std::uint8_t flag) {
  std::vector<TGrExpImpFilter*> all;
  for (std::int32_t i = 0; i < filters.Count(); ++i) all.push_back(filters.At(i));
  return FiltersWithFlag(all, flag);
}

std::vector<TGrExpImpFilter*> FiltersWithFlag(std::span<TGrExpImpFilter* const> filters, std::uint8_t flag) {
  std::vector<TGrExpImpFilter*> chosen;
  for (TGrExpImpFilter* filter : filters) {
    if (filter->Flags() & flag) chosen.push_back(filter);
  }
  return chosen;
}

TGrExpImpFilter* FindFilterByDescription(std::span<TGrExpImpFilter* const> filters, std::string_view text) {
  for (TGrExpImpFilter* filter : filters) {
    if (filter->Description() == text) return filter;
  }
  return nullptr;
}

std::string ExtensionMask(const std::filesystem::path& file) {
  // The extension runs from the name's last dot, so a name that starts with its only dot (".mol") has one.
  const std::string name = file.filename().string();
  const std::size_t dot = name.rfind('.');
  return "*" + UpStr(dot == std::string::npos ? std::string() : name.substr(dot));
}

TGrExpImpFilter* FindFilterByExtension(std::span<TGrExpImpFilter* const> filters, const std::filesystem::path& file) {
  const std::string wanted = ExtensionMask(file);
  for (TGrExpImpFilter* filter : filters) {
    std::string_view masks = filter->Mask();
    while (!masks.empty()) {
      const std::size_t end = masks.find(kMaskSeparator);
      const std::string_view mask = TrimView(masks.substr(0, end));
      if (UpStr(mask) == wanted) return filter;
      masks = end == std::string_view::npos ? std::string_view() : masks.substr(end + 1);
    }
  }
  return nullptr;
}

TAllImportableFilter::TAllImportableFilter(std::span<TGrExpImpFilter* const> filters)
    : TGrExpImpFilter(kFilterExports | kFilterImports, LoadResStr(kAllImportableDescription),
                      JoinedImportMasks(filters)) {}

}  // namespace ventrolo
