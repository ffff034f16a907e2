#include "editor/core/page_steps.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/pages/graph_document.h"
#include "editor/core/base_handler.h"
#include "editor/core/edit_history.h"

namespace ventrolo {

namespace {

/// One page at one index, in the document or held here; each Flip moves it to the other side.
class TPageFlip {
 public:
  TPageFlip(std::int32_t index, std::unique_ptr<TDocumentPage> held) : index_(index), held_(std::move(held)) {}

  void Flip(TGraphDocument& document) {
    if (held_) {
      document.Pages().InsertPage(index_, std::move(held_));
    } else {
      held_ = document.Pages().RemovePage(index_);
    }
  }

 private:
  std::int32_t index_;
  std::unique_ptr<TDocumentPage> held_;
};

class TPageStep : public TUndoAction {
 public:
  TPageStep(TGrBaseHandler& handler, std::string name, std::int32_t shownBefore)
      : handler_(&handler), name_(std::move(name)), shownBefore_(shownBefore) {}

  void Add(TPageFlip flip) { flips_.push_back(std::move(flip)); }
  void Done() { shownAfter_ = handler_->Document()->CurrentIndex(); }

  void Undo() override {
    TGraphDocument& document = *handler_->Document();
    for (auto flip = flips_.rbegin(); flip != flips_.rend(); ++flip) flip->Flip(document);
    Show(shownBefore_);
  }
  void Redo() override {
    TGraphDocument& document = *handler_->Document();
    for (TPageFlip& flip : flips_) flip.Flip(document);
    Show(shownAfter_);
  }
  std::string Name() const override { return name_; }
  bool ShowsItsOwnPlace() const override { return true; }

 private:
  void Show(std::int32_t index) {
    TGraphDocument& document = *handler_->Document();
    document.GoToPage(std::clamp(index, 0, document.PageCount() - 1));
    document.SetModified(true);
    handler_->PageChanged();
  }

  TGrBaseHandler* handler_;
  std::string name_;
  std::vector<TPageFlip> flips_;
  std::int32_t shownBefore_;
  std::int32_t shownAfter_ = 0;
};

}  // namespace

bool AddPageStep(TGrBaseHandler& handler) {
  TGraphDocument* document = handler.Document();
  if (document == nullptr) return false;
  const std::int32_t shown = document->CurrentIndex();
  if (document->AddPage() == nullptr) return false;
  auto step = std::make_unique<TPageStep>(handler, "New Page", shown);
  step->Add(TPageFlip(document->PageCount() - 1, nullptr));
  document->SelectLastPage();
  document->SetModified(true);
  handler.PageChanged();
  step->Done();
  handler.History().Add(std::move(step));
  return true;
}

bool DeletePageStep(TGrBaseHandler& handler) {
  TGraphDocument* document = handler.Document();
  if (document == nullptr || document->CurrentPage() == nullptr || document->IsExtraPageCurrent()) return false;
  const std::int32_t shown = document->CurrentIndex();
  auto step = std::make_unique<TPageStep>(handler, "Delete Page", shown);
  step->Add(TPageFlip(shown, document->Pages().RemovePage(shown)));
  if (document->PageCount() == 0) {
    document->AddPage();
    step->Add(TPageFlip(0, nullptr));
  }
  document->GoToPage(std::min(shown, document->PageCount() - 1));
  document->SetModified(true);
  handler.PageChanged();
  step->Done();
  handler.History().Add(std::move(step));
  return true;
}

}  // namespace ventrolo
