// The program's document window: a tool window of kind "Ventrolo" that holds one document, shows its page
// on the desk, and brings the document menu and keys. Several can be open; the main window switches
// between them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/frame/base_tool_window.h"
#include "document/pages/graph_document.h"

namespace ventrolo {

/// The document window's menu and keys among the program's resources.
inline constexpr std::uint16_t kDocumentMenuId = 1201;
inline constexpr std::uint16_t kDocumentKeysId = 1201;

class TDocumentWindow : public TBaseToolWindow {
 public:
  /// A window with a new untitled document of that number.
  TDocumentWindow(TBaseMainWindow* parent, std::int32_t number);
  /// A window with a document that was read already.
  TDocumentWindow(TBaseMainWindow* parent, std::unique_ptr<TGraphDocument> document, std::filesystem::path path);

  std::string GetKindName() const override;
  std::string GetCaptionSuffix() const override;
  void Paint(TDeviceContext& dc, TPaintInfo& info) override;

  TGraphDocument& Document() const { return *document_; }
  const std::filesystem::path& Path() const { return path_; }
  /// A new document that nobody changed or saved: an opened file may take its place.
  bool IsPristine() const;

 private:
  void LoadMenuAndKeys();

  std::unique_ptr<TGraphDocument> document_;
  std::filesystem::path path_;
};

/// Reads a document file; EFail says why it cannot be read.
std::unique_ptr<TGraphDocument> ReadDocumentFile(const std::filesystem::path& path);

}  // namespace ventrolo
