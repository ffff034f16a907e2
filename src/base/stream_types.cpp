#include "base/stream_types.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace ventrolo {

namespace {

struct Registry {
  std::mutex lock;
  std::map<StreamTypeId, TStreamRec> records;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

[[noreturn]] void StopProgram(const TStreamRec& record, const char* reason) {
  fmt::print(stderr, "Fatal start-up error: stream type {} ({}) {}\n", record.id, record.name, reason);
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void RegisterStreamType(const TStreamRec& record) {
  if (record.id == kNotStreamable) StopProgram(record, "has the reserved id 0");
  if (record.load == nullptr || record.store == nullptr) StopProgram(record, "lacks its load or store routine");
  Registry& registry = TheRegistry();
  const std::scoped_lock guard(registry.lock);
  if (!registry.records.emplace(record.id, record).second) StopProgram(record, "is registered twice");
}

const TStreamRec* FindStreamType(StreamTypeId id) {
  Registry& registry = TheRegistry();
  const std::scoped_lock guard(registry.lock);
  const auto at = registry.records.find(id);
  return at == registry.records.end() ? nullptr : &at->second;
}

}  // namespace ventrolo
