#include "filters/framework/export_handler.h"

#include "base/prompt.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"
#include "editor/core/local_handler.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/bridge/linked_objects.h"
#include "filters/framework/exp_imp_filter.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kSelectionResolution = 300;

}  // namespace

TExportHandler::TExportHandler(TGrExpImpFilter& filter) : filter_(filter) {}

TExportHandler::~TExportHandler() = default;

bool TExportHandler::Execute(TGraphDocument& document, TExportOptions options) {
  document_ = &document;
  quiet_ = options.quiet;
  selectionOnly_ = options.selectionOnly;
  ownedPicture_.reset();
  TGrBaseHandler* handler = filter_.Handler();
  TLocalHandler* local = handler && handler->Document() == &document ? handler->Current() : nullptr;
  if (local && selectionOnly_ && !local->IsSelectionEmpty()) {
    ownedPicture_ = std::make_unique<TPicture>(nullptr, kSelectionResolution);
    local->CopySelectionTo(*ownedPicture_);
    picture_ = ownedPicture_.get();
  } else {
    picture_ = document.CurrentPicture();
  }
  const bool answer = picture_ != nullptr && ConfirmExport();
  cancelled_ = !answer;
  return answer;
}

void TExportHandler::ReplacePicture(std::unique_ptr<TPicture> copy) {
  if (!copy) return;
  ownedPicture_ = std::move(copy);
  picture_ = ownedPicture_.get();
}

bool TExportHandler::AskToGoOn(const TextOrResId& text, std::string_view list) {
  lossWarned_ = true;
  // Quiet is the filter's own business: the user confirms a loss however the export was started, and a
  // remembered answer under the shared key spares the question.
  std::string message = text.Resolve().value_or(std::string());
  message += list;
  return AskRemembered(kExportQuestionKey, message, res::kCaptionQuestion, mb::kOkCancel | mb::kIconQuestion) !=
         mb::kIdCancel;
}

bool TExportHandler::ConfirmExport() {
  lossWarned_ = false;
  const bool readsBack = (filter_.Flags() & (kFilterImports | kFilterReadsBack)) != 0;
  if (!readsBack && !selectionOnly_ && !AskToGoOn(res::kExportNotReadBack, {})) return false;
  std::string losses;
  if (!(filter_.ExportCaps() & kKeepsAllPages) && !selectionOnly_ && document_->PageCount() > 1)
    losses += kLossOtherPages;
  if (!(filter_.ExportCaps() & kKeepsGraphics) && HasNonChemicalObject(*picture_)) losses += kLossGraphics;
  std::string formatLosses;
  if (!filter_.CheckExport(formatLosses)) return false;
  losses += formatLosses;
  if (losses.empty()) return true;
  return AskToGoOn(res::kExportLosses, losses);
}

}  // namespace ventrolo
