// The spectroscopy document commands: a sample document, its canonical dump and a copy through the model.

#include <charconv>
#include <cstdio>
#include <iostream>

#include "../store/lmdoc/lmdoc_sample.h"
#include "base/crc.h"
#include "base/mem_stream.h"
#include "commands.h"
#include "system/code_page.h"

namespace ventrolo::probe {

namespace {

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : sys::Cp1252ToUtf8(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string ObjectJson(TLMPersistentObject* object);

std::string ValueJson(TLMFlexibleValue& value) {
  std::string json = "{\"type\":" + Quote(LMDataTypeName(static_cast<std::uint8_t>(value.ValueType()))) +
                     ",\"assigned\":" + (value.IsAssigned() ? "true" : "false");
  const LMType type = value.ValueType();
  if (type == LMType::Object || type == LMType::ObjectRef) {
    json += ",\"object\":" + ObjectJson(value.AsObject());
  } else if (type != LMType::Unknown) {
    // The stored bytes, so that a number that changed in its last bit shows.
    const int size = LMDataTypeSize(static_cast<std::uint8_t>(type));
    json += ",\"text\":" + Quote(value.AsString());
    if (type != LMType::String) {
      json += fmt::format(",\"crc\":{}", Crc32Buf(value.Bytes().data(), static_cast<std::size_t>(size)));
    }
  }
  return json + "}";
}

std::string TableJson(TLMBaseDocTable& table) {
  TLMDocTableColumns& columns = table.GetColumns();
  std::string json = ",\"columns\":[";
  for (int i = 0; i < columns.Count(); ++i) {
    TLMDocTableColumn* column = columns.At(i);
    json +=
        fmt::format("{}{{\"name\":{},\"type\":{},\"flags\":{},\"class\":{}", i > 0 ? "," : "", Quote(column->Name()),
                    static_cast<int>(column->ValueType()), column->Flags(), column->ClassID());
    if (column->HasDefault()) json += ",\"default\":" + ValueJson(column->DefaultValue());
    json += "}";
  }
  json += "],\"lines\":[";
  for (int i = 0; i < table.LineCount(); ++i) {
    TLMDocTableLine* line = table.LineAt(i);
    json += i > 0 ? ",[" : "[";
    for (int k = 0; k < line->Count(); ++k) json += (k > 0 ? "," : "") + ValueJson(*line->FieldAt(k));
    json += "]";
  }
  return json + "]";
}

std::string ObjectJson(TLMPersistentObject* object) {
  if (!object) return "null";
  std::string json =
      fmt::format("{{\"class\":{},\"name\":{}", Quote(LMClassName(object->ClassID())), Quote(object->Name()));
  if (auto* table = dynamic_cast<TLMBaseDocTable*>(object)) {
    json += TableJson(*table);
  } else if (auto* vector = dynamic_cast<TLMDocVector*>(object)) {
    std::uint32_t crc = kCrc32Start;
    for (int i = 0; i < vector->GetCount(); ++i) {
      const double value = vector->GetValue(i);
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
      for (std::size_t b = 0; b < sizeof value; ++b) crc = Crc32Step(bytes[b], crc);
    }
    json += fmt::format(",\"count\":{},\"crc\":{}", vector->GetCount(), crc);
  } else if (auto* matrix = dynamic_cast<TLMDocMatrix*>(object)) {
    if (TDoubleStreamMatrix* cells = matrix->Matrix()) {
      std::uint32_t crc = kCrc32Start;
      for (int x = 0; x < cells->Width(); ++x) {
        for (int y = 0; y < cells->Height(); ++y) {
          const double value = cells->GetValue(x, y);
          const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
          for (std::size_t b = 0; b < sizeof value; ++b) crc = Crc32Step(bytes[b], crc);
        }
      }
      json += fmt::format(",\"width\":{},\"height\":{},\"crc\":{}", cells->Width(), cells->Height(), crc);
    }
  } else if (auto* molecule = dynamic_cast<TLMDocMolecule*>(object)) {
    if (TMolecule* held = molecule->Molecule()) {
      TMemStream form;
      held->StoreToStream(form, true);
      json += fmt::format(",\"atoms\":{},\"crc\":{}", held->Count(), Crc32Str(form.View()));
    }
  } else if (auto* numbers = dynamic_cast<TLMDocAtomNumbers*>(object)) {
    std::string text;
    numbers->GetText(text);
    json += ",\"numbers\":" + Quote(text);
  } else if (auto* set = dynamic_cast<TLMPropertySet*>(object)) {
    json += ",\"properties\":{";
    bool first = true;
    set->ForEach([&](const std::string& name, TLMFlexibleValue& value) {
      json += (first ? "" : ",") + Quote(name) + ":" + ValueJson(value);
      first = false;
    });
    json += "}";
  }
  return json + "}";
}

/// A sample matrix of 128 MB of numbers; larger ones are a mistyped size, not a test.
constexpr std::int64_t kMaxMatrixCells = std::int64_t{1} << 24;

bool ParseInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int LMDocMake(std::span<const std::string_view> args) {
  int seed = 1;
  int columns = 300;
  int rows = 200;
  std::string_view output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seed") {
      if (i + 1 == args.size() || !ParseInt(args[++i], seed)) return Fail("the seed is a whole number");
    } else if (args[i] == "--matrix" && i + 1 < args.size()) {
      const std::string_view size = args[++i];
      const std::size_t x = size.find('x');
      if (x == std::string_view::npos || !ParseInt(size.substr(0, x), columns) || !ParseInt(size.substr(x + 1), rows) ||
          columns < 0 || rows < 0) {
        return Fail("the matrix size is given as COLUMNSxROWS");
      }
      if (std::int64_t{columns} * rows > kMaxMatrixCells) {
        return Fail(fmt::format("a matrix holds at most {} cells", kMaxMatrixCells));
      }
    } else if (output.empty() && !args[i].starts_with("--")) {
      output = args[i];
    } else {
      return Fail("usage: probe lmdoc make [--seed N] [--matrix CxR] OUT");
    }
  }
  if (output.empty()) return Fail("usage: probe lmdoc make [--seed N] [--matrix CxR] OUT");
  try {
    auto model = std::make_unique<TLMDocBinaryModel>();
    model->SetStorage(TLMDocBinaryStorage::Open(std::filesystem::path(output), HoleAccess::Create));
    auto document = NewLMObject<TLMDocument>(model.get());
    TLMDocument* made = document.get();
    model->SetRootObject(std::move(document));
    test::FillSampleDocument(*made, seed, columns, rows);
    if (!model->Commit()) return Fail(fmt::format("{}: the document could not be written", output));
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  return 0;
}

int LMDocDump(const std::filesystem::path& file) {
  try {
    auto model = TLMDocBinaryModel::OpenFile(file, HoleAccess::Browse);
    TLMPersistentObject* root = model->GetRootObject();
    if (!root) return Fail(fmt::format("{}: the document has no root object", file.string()));
    TLMDocBinaryStorage* storage = model->GetStorage();
    std::cout << fmt::format("{{\"required_version\":{:.2f},\"refusal\":{},\"root\":{}}}\n", storage->RequiredVersion,
                             Quote(storage->RefusalText), ObjectJson(root));
    if (model->UnreadObjects() > 0) {
      return Fail(fmt::format("{}: {} objects cannot be read", file.string(), model->UnreadObjects()));
    }
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  return 0;
}

int LMDocCopy(const std::filesystem::path& input, const std::filesystem::path& output) {
  try {
    auto source = TLMDocBinaryModel::OpenFile(input, HoleAccess::Browse);
    TLMPersistentObject* root = source->GetRootObject();
    if (!root) return Fail(fmt::format("{}: the document has no root object", input.string()));
    auto target = std::make_unique<TLMDocBinaryModel>();
    target->SetStorage(TLMDocBinaryStorage::Open(output, HoleAccess::Create));
    target->SetRootObject(root->Clone(target.get()));
    if (source->UnreadObjects() > 0) {
      return Fail(fmt::format("{}: {} objects cannot be read", input.string(), source->UnreadObjects()));
    }
    if (!target->Commit()) return Fail(fmt::format("{}: the document could not be written", output.string()));
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  return 0;
}

}  // namespace ventrolo::probe
