#include "filters/framework/filter_dialogs.h"

namespace ventrolo {
namespace {

/// The answers without a window: every question is cancelled.
class TQuietFilterDialogs : public IFilterDialogs {
 public:
  std::optional<std::string> AskListedValue(const TListedValueQuestion&) override { return std::nullopt; }
};

TQuietFilterDialogs quietDialogs;
IFilterDialogs* installedDialogs = nullptr;

}  // namespace

IFilterDialogs& FilterDialogs() { return installedDialogs != nullptr ? *installedDialogs : quietDialogs; }

void SetFilterDialogs(IFilterDialogs* dialogs) { installedDialogs = dialogs; }

}  // namespace ventrolo
