// The filter of the program's own spectroscopy documents: a container file whose header is followed by
// the document tag. It reads through the document storage into a model of the document's own, so that the
// file is closed again at once, and it writes a fresh storage, which replaces the target only when it is
// whole.
#pragma once

#include <string_view>

#include "store/docman/doc_filter.h"

namespace ventrolo {

/// Bytes that the head of a file must hold to be recognised.
inline constexpr std::size_t kLMDocumentHeadSize = 34;

/// Whether the first bytes of a file are those of a spectroscopy document: the container header, then the
/// document tag.
bool LooksLikeLMDocument(std::string_view head);
/// The same for a file on the disk.
bool IsLMDocumentFile(const std::filesystem::path& file);

class TLMDocumentFilter final : public TBaseDocFilter {
 public:
  static constexpr std::string_view kName = "Spectroscopy Document";
  static constexpr std::string_view kMasks = "*.lmd";
  static constexpr std::string_view kExtension = ".lmd";

  TLMDocumentFilter();
  /// Code 1 for a file of another kind, 2 for a damaged document.
  TDocRef ReadStream(TBaseStream& stream, std::uint16_t& code) override;
  std::uint16_t WriteStream(TBaseStream& stream, TManagedDocument& document) override;
};

/// A document read from bytes; null (and the reason) when they hold no readable document.
TDocRef ReadLMDocumentBytes(std::string_view bytes, std::string& failure);

}  // namespace ventrolo
