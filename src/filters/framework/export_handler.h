// Before a filter writes a file its export handler picks the picture to write (the current page, or a copy
// of the editor's selection) and asks the user to confirm what the format loses: that the program cannot
// read the file back, objects on other pages, graphic objects, and what the format itself reports.
#pragma once

#include <memory>
#include <string>

#include "base/base_object.h"
#include "base/resources.h"

namespace ventrolo {

class TGrExpImpFilter;
class TGraphDocument;
class TPicture;
struct TExportOptions;

namespace res {
/// The question before a format that the program cannot read back.
inline constexpr ResId kExportNotReadBack{12106};
/// The question that lists what the format leaves out; the list follows the text.
inline constexpr ResId kExportLosses{12107};
}  // namespace res

/// The key under which the answer to both questions may be remembered.
inline constexpr std::string_view kExportQuestionKey = "Ventrolo_Export";
inline constexpr std::string_view kLossOtherPages = " - objects on other pages\r\n";
inline constexpr std::string_view kLossGraphics = " - graphical objects\r\n";

class TExportHandler : public TBaseObject {
 public:
  explicit TExportHandler(TGrExpImpFilter& filter);
  ~TExportHandler() override;

  /// Chooses the picture and confirms the losses; true when the export may go on.
  bool Execute(TGraphDocument& document, TExportOptions options);
  /// True when the user accepted, or nothing needed confirming.
  bool ConfirmExport();

  /// The picture to write; valid until the next Execute.
  TPicture* Picture() const { return picture_; }
  /// Puts another picture in the place of the current one (a check made an expanded copy); the handler
  /// owns the copy from then on.
  void ReplacePicture(std::unique_ptr<TPicture> copy);
  TGraphDocument* Document() const { return document_; }
  bool Cancelled() const { return cancelled_; }
  bool LossWarned() const { return lossWarned_; }
  bool Quiet() const { return quiet_; }
  bool OwnsPicture() const { return ownedPicture_ != nullptr; }
  bool SelectionOnly() const { return selectionOnly_; }

 private:
  bool AskToGoOn(const TextOrResId& text, std::string_view list);

  TGrExpImpFilter& filter_;
  TGraphDocument* document_ = nullptr;
  TPicture* picture_ = nullptr;
  std::unique_ptr<TPicture> ownedPicture_;
  bool cancelled_ = false;
  bool lossWarned_ = false;
  bool quiet_ = false;
  bool selectionOnly_ = false;
};

}  // namespace ventrolo
