#include "editor/core/template_info.h"

#include "base/numbers.h"
#include "document/objects/graph_object.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "editor/core/base_handler.h"

namespace ventrolo {

namespace {

/// Opens the handler's drag port for the life of the scope when no drag has it open.
class TDragPortScope {
 public:
  explicit TDragPortScope(TGrBaseHandler& handler) : handler_(handler), opened_(handler.DragPort() == nullptr) {
    if (opened_) handler_.BeginDragDraw();
  }
  ~TDragPortScope() {
    if (opened_) handler_.EndDragDraw();
  }
  TDragPortScope(const TDragPortScope&) = delete;
  TDragPortScope& operator=(const TDragPortScope&) = delete;

 private:
  TGrBaseHandler& handler_;
  bool opened_;
};

}  // namespace

TTemplateObjectInfo::TTemplateObjectInfo()
    : document_(TGraphDocument::CreateTemplate()), picture_(document_->CurrentPicture()) {}

TTemplateObjectInfo::~TTemplateObjectInfo() {
  copies_.clear();
  mainObject_ = nullptr;
  outline_.reset();
  document_.reset();
}

std::unique_ptr<TTemplateObjectInfo> TTemplateObjectInfo::CreateFromSelection(const TGraphObject& source,
                                                                              const TTemplateFilter* filter,
                                                                              TPoint hotSpot) {
  std::unique_ptr<TTemplateObjectInfo> info(new TTemplateObjectInfo);
  TPicture& target = *info->picture_;
  const bool withSelection = filter != nullptr && filter->HoldsSelection() && source.Owner != nullptr;
  if (withSelection) {
    for (const TGraphObject* object : source.Owner->Objects()) {
      if (object == &source) {
        info->mainObject_ = target.Insert(object->Clone(target));
      } else if (filter->Accepts(*object)) {
        if (TGraphObject* copy = target.Insert(object->Clone(target))) info->copies_.push_back(copy);
      }
    }
  }
  if (info->mainObject_ == nullptr) info->mainObject_ = target.Insert(source.Clone(target));
  info->hotSpot_ = hotSpot;
  return info;
}

std::unique_ptr<TTemplateObjectInfo> TTemplateObjectInfo::CreateFromPicture(TPicture& picture) {
  std::unique_ptr<TTemplateObjectInfo> info(new TTemplateObjectInfo);
  info->picture_->AddPicture(picture);
  const TRRect bounds = info->picture_->GetBounds();
  info->hotSpot_ = {RoundSingle(bounds.Left), RoundSingle(bounds.Top)};
  const TPageStruct* format = info->document_->CurrentPageFormat();
  if (format != nullptr && bounds.Width() <= static_cast<float>(format->pageWidth) &&
      bounds.Height() <= static_cast<float>(format->pageHeight)) {
    info->hotSpot_ = {RoundSingle(bounds.Left + bounds.Width() / 2.0f),
                      RoundSingle(bounds.Top + bounds.Height() / 2.0f)};
  }
  return info;
}

void TTemplateObjectInfo::DrawOutline(TGrBaseHandler& handler) {
  const TDragPortScope open(handler);
  TGraphPort* port = handler.DragPort();
  if (port == nullptr) return;
  if (outline_) {
    outline_->Clear();
  } else {
    outline_ = std::make_unique<TListPort>();
  }
  outline_->AttachPort(port);
  for (TGraphObject* object : picture_->Objects()) object->DrawShape(*outline_);
  for (TLinkedObject* object : picture_->LinkedObjects()) object->DrawShape(*outline_);
  outline_->DetachPort();
}

void TTemplateObjectInfo::RedrawOutline(TGrBaseHandler& handler) {
  if (!outline_) return;
  const TDragPortScope open(handler);
  if (TGraphPort* port = handler.DragPort()) outline_->DrawAll(*port);
}

}  // namespace ventrolo
