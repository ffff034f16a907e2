#include "store/docman/lmdoc_filter.h"

#include <fstream>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "store/docman/doc_manager.h"
#include "store/hole_stream.h"
#include "store/lmdoc/lm_storage.h"

namespace ventrolo {

namespace {

/// The place of the document tag's length byte: behind the 15 bytes of the container header.
constexpr std::size_t kTagPlace = 15;

}  // namespace

bool LooksLikeLMDocument(std::string_view head) {
  if (head.size() < kLMDocumentHeadSize) return false;
  const std::string_view containerTag = head.substr(1, THoleStream::kTagPlain.size());
  if (static_cast<unsigned char>(head[0]) != THoleStream::kTagPlain.size() ||
      (containerTag != THoleStream::kTagPlain && containerTag != THoleStream::kTagCompressed))
    return false;
  const std::string_view tag = TLMDocBinaryStorage::kTag;
  return static_cast<unsigned char>(head[kTagPlace]) == tag.size() && head.substr(kTagPlace + 1, tag.size()) == tag;
}

bool IsLMDocumentFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(kLMDocumentHeadSize, '\0');
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return false;
  return LooksLikeLMDocument(head);
}

TLMDocumentFilter::TLMDocumentFilter()
    : TBaseDocFilter(filter_flag::kOpens | filter_flag::kImports | filter_flag::kSaves | filter_flag::kExports,
                     kAllDocTypes, kName, kMasks) {}

TDocRef ReadLMDocumentBytes(std::string_view bytes, std::string& failure) {
  try {
    TMemStream memory(bytes);
    TLMDocBinaryModel source;
    source.SetStorage(
        TLMDocBinaryStorage::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Browse)));
    auto* root = dynamic_cast<TLMDocument*>(source.GetRootObject());
    if (!root) {
      failure = "it holds no document";
      return nullptr;
    }
    // The document moves into a model of its own, so that it can be changed and saved elsewhere.
    auto target = std::make_unique<TLMDocBinaryModel>();
    target->SetRootObject(root->Clone(target.get()));
    if (source.UnreadObjects() > 0) {
      failure = std::to_string(source.UnreadObjects()) + " of its objects cannot be read";
      return nullptr;
    }
    TDocRef document = TManagedDocument::Adopt(std::move(target));
    if (!document) failure = "it holds no document";
    return document;
  } catch (const std::exception& error) {
    failure = error.what();
    return nullptr;
  }
}

TDocRef TLMDocumentFilter::ReadStream(TBaseStream& stream, std::uint16_t& code) {
  const std::int64_t size = stream.GetSize();
  if (size < static_cast<std::int64_t>(kLMDocumentHeadSize)) {
    code = doc_code::kNotMine;
    return nullptr;
  }
  const std::string head = stream.ReadBytes(kLMDocumentHeadSize);
  if (!stream.IsOK() || !LooksLikeLMDocument(head)) {
    code = doc_code::kNotMine;
    return nullptr;
  }
  std::string bytes = head + stream.ReadBytes(static_cast<std::size_t>(size) - kLMDocumentHeadSize);
  if (!stream.IsOK()) {
    code = doc_code::kReadError;
    return nullptr;
  }
  std::string failure;
  TDocRef document = ReadLMDocumentBytes(bytes, failure);
  if (!document) {
    if (GetManager()) GetManager()->SetErrorText(failure, this);
    code = doc_code::kReadError;
    return nullptr;
  }
  code = doc_code::kOk;
  return document;
}

std::uint16_t TLMDocumentFilter::WriteStream(TBaseStream& stream, TManagedDocument& document) {
  TMemStream memory;
  try {
    TLMDocBinaryModel target;
    target.SetStorage(
        TLMDocBinaryStorage::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Create)));
    target.SetRootObject(document.Root().Clone(&target));
    if (!target.Commit()) return doc_code::kCannotCreate;
  } catch (const std::exception& error) {
    if (GetManager()) GetManager()->SetErrorText(error.what(), this);
    return doc_code::kCannotCreate;
  }
  const std::string bytes = memory.ToString();
  stream.Write(bytes.data(), bytes.size());
  return stream.IsOK() ? doc_code::kOk : doc_code::kCannotCreate;
}

}  // namespace ventrolo
