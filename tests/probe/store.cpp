// The container files and document stores: filling a container with random records, listing its
// records, signing and verifying files, and making and dumping a structured document store.
#include <charconv>
#include <cstdio>
#include <ctime>
#include <limits>
#include <random>

#include "base/buf_stream.h"
#include "base/crc.h"
#include "base/dates.h"
#include "commands.h"
#include "json_line.h"
#include "store/el_signature.h"
#include "store/record_checks.h"
#include "store/sdoc_file_provider.h"
#include "store/sdoc_parameters.h"

namespace ventrolo::probe {

namespace {

void Print(const JsonLine& line) { std::printf("%s\n", line.Finish().c_str()); }

bool ParseCount(std::string_view text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

/// The first record position of a container: behind the store's header when the file has one.
std::int64_t FirstRecord(TBaseStream& stream) {
  stream.SeekTo(THoleStream::kHeaderSize);
  const bool sdoc = stream.ReadShortStr() == TSDocHoleStream::kTag && stream.IsOK();
  stream.Reset();
  return sdoc ? TSDocHoleStream::kHeaderEnd : THoleStream::kHeaderSize;
}

}  // namespace

int StoreFill(std::span<const std::string_view> args) {
  std::uint32_t seed = 1;
  std::int64_t ops = 1000;
  bool compress = false;
  std::string_view output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seed" && i + 1 < args.size()) {
      const std::optional<std::uint32_t> given = ReadSeed(args[++i]);
      if (!given) return Fail(kSeedRefused);
      seed = *given;
    } else if (args[i] == "--ops" && i + 1 < args.size() && ParseCount(args[i + 1], ops)) {
      ++i;
    } else if (args[i] == "--compress") {
      compress = true;
    } else if (args[i] == "--checks") {
      HoleStreamSwitches().ChecksumOnWrite = true;
    } else if (output.empty() && !args[i].starts_with("--")) {
      output = args[i];
    } else {
      return Fail("usage: probe store fill [--seed N] [--ops N] [--compress] [--checks] OUT");
    }
  }
  if (output.empty()) return Fail("usage: probe store fill [--seed N] [--ops N] [--compress] [--checks] OUT");
  const std::filesystem::path file(output);
  auto stream = THoleStream::Open(file, HoleAccess::Create);
  stream->SetCompressFlag(compress);
  std::mt19937 random(seed);
  std::vector<THole> records;
  for (std::int64_t op = 0; op < ops; ++op) {
    const unsigned what = random() % 10;
    if (what < 6 || records.empty()) {
      const std::size_t size = 1 + random() % (random() % 8 == 0 ? 4000 : 150);
      std::string data(size, static_cast<char>('a' + random() % 26));
      for (std::size_t i = 0; i < size; i += 5) data[i] = static_cast<char>(random());
      stream->ResetBuffer();
      stream->Buffer().Write(data.data(), data.size());
      THole location;
      if (!stream->WriteRecord(location, 0, compress)) return Fail(file.string() + ": a record could not be written");
      records.push_back(location);
    } else if (what < 9) {
      const std::size_t index = random() % records.size();
      if (!stream->FreeRecord(records[index].Pos, records[index].Size, 0, false)) {
        return Fail(file.string() + ": a record could not be freed");
      }
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (random() % 3 == 0) {
      if (!stream->Close()) return Fail(file.string() + ": the commit failed");
      stream = THoleStream::Open(file, HoleAccess::Write);
    } else if (!stream->Commit()) {
      return Fail(file.string() + ": the commit failed");
    }
  }
  if (!stream->Close()) return Fail(file.string() + ": the commit failed");
  Print(JsonLine()
            .Int("records", static_cast<std::int64_t>(records.size()))
            .Int("size", std::filesystem::file_size(file)));
  return 0;
}

int StoreList(const std::filesystem::path& file) {
  auto container = THoleStream::Open(file, HoleAccess::Browse);
  TBaseStream& stream = *container->GetStream();
  const std::int64_t size = stream.GetSize();
  const auto& holes = container->Holes().ByPos();
  TMemStream data;
  for (std::int64_t pos = FirstRecord(stream); pos < size;) {
    if (const auto hole = holes.find(static_cast<std::int32_t>(pos)); hole != holes.end()) {
      pos += hole->second;
      continue;
    }
    TRecordHeader header;
    if (!THoleStream::ReadHoleStreamRecord(pos, stream, data, nullptr, &header, {}, false, true)) {
      return Fail(fmt::format("{}: the record at {} cannot be read", file.string(), pos));
    }
    const std::uint32_t crc = Crc32Buf(data.GetMemory().data(), static_cast<std::size_t>(header.DataSize));
    Print(JsonLine()
              .Int("pos", pos)
              .Int("size", header.Size)
              .Int("flags", header.Flags)
              .Int("owner", header.OwnerID)
              .Int("crc32", crc));
    // The free list's region may be larger than its record: the rest belongs to the list.
    const THole& list = container->HoleListLocation();
    pos += pos == list.Pos ? list.Size : header.Size + TRecordHeader::kSize;
  }
  return 0;
}

int StoreSign(const std::filesystem::path& file, std::string_view signer) {
  std::unique_ptr<TElSignature> signature = ReadFileSignature(file);
  if (!signature) signature = std::make_unique<TElSignature>();
  auto entry = std::make_unique<TElSignatureItem>();
  entry->Date = TodayDayNumber();
  entry->Time = CurrentTimeSeconds();
  entry->Text1 = std::string(signer);
  signature->Push(std::move(entry));
  if (!WriteFileSignature(file, true, *signature)) return Fail(file.string() + ": the signature could not be written");
  return 0;
}

int StoreVerify(const std::filesystem::path& file) {
  TBufStream stream(file, FileOpenMode::Read);
  if (!stream.IsOK()) return Fail(file.string() + ": the file cannot be opened");
  // An empty file holds no store, signed or not.
  if (stream.GetSize() == 0) return Fail(file.string() + ": the file is empty");
  std::int64_t block = -1;
  std::unique_ptr<TElSignature> signature = ReadSignature(stream, &block);
  if (!signature) {
    if (FindSignature(stream) < 0 && !IsFileSigned(file)) {
      Print(JsonLine().Text("file", file.string()).Int("signed", 0));
      return 0;
    }
    return Fail(file.string() + ": the signature is damaged");
  }
  const TElSignatureItem* last = signature->LastItem();
  if (!last) return Fail(file.string() + ": the signature has no entries");
  if (ComputeFileCRC(stream, 0, block) != last->Checksum) {
    return Fail(file.string() + ": the signature does not match the content");
  }
  Print(JsonLine()
            .Text("file", file.string())
            .Int("signed", 1)
            .Text("signer", last->Text1)
            .Int("entries", signature->Count()));
  return 0;
}

int SdocMake(std::int64_t objects, const std::filesystem::path& output) {
  TSDocFileStorage store = TSDocFileStorage::Open(output.string(), SDocMode::Create);
  auto* list = store.Storage->NewObject<TSDocBaseParameters>();
  if (!store.Store(*list)) return Fail(output.string() + ": the list could not be stored");
  std::vector<TSDocParameter*> made;
  for (std::int64_t i = 0; i < objects; ++i) {
    auto* parameter = store.Storage->NewObject<TSDocParameter>();
    parameter->Name = "parameter " + std::to_string(i);
    parameter->Variant = TSDocParameterVariant::Create(parameter);
    parameter->Variant->DataType = static_cast<std::uint8_t>(i % 3);
    parameter->Variant->IntValue = static_cast<std::int32_t>(i);
    parameter->Variant->FloatValue = static_cast<double>(i) / 4.0;
    parameter->Variant->StringValue = "value " + std::to_string(i);
    if (!store.Store(*parameter)) return Fail(output.string() + ": an object could not be stored");
    if (!made.empty()) parameter->SetParent(made.back());
    list->ParamsList->AddObject(parameter);
    made.push_back(parameter);
  }
  for (TSDocParameter* parameter : made) {
    if (!store.Store(*parameter)) return Fail(output.string() + ": an object could not be stored");
  }
  if (!store.Store(*list) || !store.Commit()) return Fail(output.string() + ": the store could not be written");
  return 0;
}

int SdocDump(const std::filesystem::path& file) {
  TSDocFileStorage store = TSDocFileStorage::Open(file.string(), SDocMode::Read);
  TSDocIDTable* ids = store.Provider->Container().GetIDContainer();
  if (!ids) return Fail(file.string() + ": the ID table cannot be read");
  std::vector<std::int32_t> numbers;
  for (const auto& entry : ids->Items) numbers.push_back(entry.first);
  int unreadable = 0;
  for (const std::int32_t number : numbers) {
    JsonLine line;
    line.Int("object", number);
    TSDocObject* object = nullptr;
    try {
      object = store.Load(number);
    } catch (const EQORException& failure) {
      line.Text("error", failure.what());
    }
    if (!object) {
      Print(line.Text("error", "the object cannot be read"));
      ++unreadable;
      continue;
    }
    line.Text("class", object->Class().Name);
    if (auto* parameter = dynamic_cast<TSDocParameter*>(object)) {
      line.Text("name", parameter->Name);
      if (parameter->Variant)
        line.Int("int", parameter->Variant->IntValue).Text("text", parameter->Variant->StringValue);
      if (auto* parent =
              dynamic_cast<TSDocObjectFileID*>(parameter->ParentRef ? parameter->ParentRef->GetDataID() : nullptr)) {
        line.Int("parent", parent->ObjNum);
      }
    } else if (auto* list = dynamic_cast<TSDocBaseParameters*>(object)) {
      line.Int("items", list->ParamsList ? list->ParamsList->Count() : 0);
    }
    Print(line);
  }
  // Every object was listed; a store that lost some is still no store read whole.
  if (unreadable > 0)
    return Fail(fmt::format("{}: {} of {} objects cannot be read", file.string(), unreadable, numbers.size()));
  return 0;
}

}  // namespace ventrolo::probe
