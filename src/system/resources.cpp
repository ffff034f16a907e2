#include "system/resources.h"

#include <algorithm>
#include <tuple>

#include "system/code_page.h"
#include "system/embedded_resources.h"

namespace ventrolo::sys {

namespace {

/// The order in which the build sorts the records: names in upper case first, then numbers.
auto SortKey(std::string_view typeName, std::uint16_t typeNumber, std::string_view idName, std::uint16_t idNumber) {
  return std::tuple(typeName, typeNumber, idName, idNumber);
}

}  // namespace

std::optional<std::string_view> FindResource(ResourceKey type, ResourceKey id) {
  const std::string typeName = FoldCp1252(type.Name());
  const std::string idName = FoldCp1252(id.Name());
  const auto wanted = SortKey(typeName, type.IsName() ? 0 : type.Number(), idName, id.IsName() ? 0 : id.Number());
  const auto records = embedded::Resources();
  const auto it = std::lower_bound(records.begin(), records.end(), wanted, [](const auto& record, const auto& key) {
    return SortKey(record.typeName, record.typeNumber, record.idName, record.idNumber) < key;
  });
  if (it == records.end() || SortKey(it->typeName, it->typeNumber, it->idName, it->idNumber) != wanted) {
    return std::nullopt;
  }
  return it->bytes;
}

std::optional<std::string_view> FindString(std::uint16_t id) {
  const auto strings = embedded::Strings();
  const auto it = std::lower_bound(strings.begin(), strings.end(), id,
                                   [](const auto& record, std::uint16_t key) { return record.id < key; });
  if (it == strings.end() || it->id != id) return std::nullopt;
  return it->text;
}

}  // namespace ventrolo::sys
