#include "support/reader_fuzz.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "support/byte_mutation.h"

// While a case runs, allocations are checked against the limit. The replaced operators keep to
// malloc and free, so they mix with everything else that the program allocates.
namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> allocationLimit{0};
std::atomic<std::size_t> largestRefused{0};

void* Allocate(std::size_t size) {
  if (watching.load(std::memory_order_relaxed) && size > allocationLimit.load(std::memory_order_relaxed)) {
    largestRefused.store(size);
    throw std::bad_alloc();
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
// The non-throwing forms too (std::stable_sort's buffer comes from them), or their blocks would be freed
// by the replaced delete after another allocator made them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace ventrolo::test {

namespace {

/// Stops the program when a case runs too long: a hang cannot be ended from inside the case.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::milliseconds limit) : limit_(limit), thread_([this] { Run(); }) {}
  ~Watchdog() {
    {
      const std::scoped_lock guard(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Start(std::string name) {
    const std::scoped_lock guard(lock_);
    name_ = std::move(name);
    running_ = true;
    ++generation_;
    wake_.notify_all();
  }
  void Finish() {
    const std::scoped_lock guard(lock_);
    running_ = false;
    ++generation_;
    wake_.notify_all();
  }

 private:
  void Run() {
    std::unique_lock guard(lock_);
    while (!stop_) {
      if (!running_) {
        wake_.wait(guard);
        continue;
      }
      const int generation = generation_;
      if (!wake_.wait_for(guard, limit_, [&] { return stop_ || generation_ != generation; })) {
        std::fprintf(stderr, "reader fuzz: %s ran longer than %lld ms\n", name_.c_str(),
                     static_cast<long long>(limit_.count()));
        std::abort();
      }
    }
  }

  std::chrono::milliseconds limit_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::string name_;
  bool running_ = false;
  bool stop_ = false;
  int generation_ = 0;
  std::thread thread_;
};

enum class Outcome { Result, CleanFailure, Fault };

Outcome RunCase(const std::string& name, std::string_view bytes, const ReaderFunction& reader,
                const FuzzOptions& options, Watchdog& watchdog) {
  Outcome outcome = Outcome::Fault;
  watchdog.Start(name);
  allocationLimit.store(options.allocationLimit);
  watching.store(true);
  try {
    reader(bytes);
    outcome = Outcome::Result;
  } catch (const EQORException&) {
    outcome = Outcome::CleanFailure;
  } catch (const std::bad_alloc&) {
    watching.store(false);
    ADD_FAILURE() << name << ": an allocation of " << largestRefused.load() << " bytes";
  } catch (const std::exception& error) {
    watching.store(false);
    ADD_FAILURE() << name << ": a foreign exception: " << error.what();
  } catch (...) {
    watching.store(false);
    ADD_FAILURE() << name << ": an exception of no known class";
  }
  watching.store(false);
  watchdog.Finish();
  return outcome;
}

}  // namespace

std::vector<std::size_t> TruncationLengths(std::size_t size, std::size_t wanted) {
  std::vector<std::size_t> lengths;
  if (size <= wanted) {
    for (std::size_t length = 0; length < size; ++length) lengths.push_back(length);
    return lengths;
  }
  // Both ends, where headers and trailers lie, in full; the middle evenly.
  const std::size_t edge = wanted / 4;
  for (std::size_t length = 0; length < edge; ++length) lengths.push_back(length);
  for (std::size_t length = size - edge; length < size; ++length) lengths.push_back(length);
  const std::size_t middle = wanted - 2 * edge;
  for (std::size_t i = 1; i <= middle; ++i) lengths.push_back(edge + (size - 2 * edge) * i / (middle + 1));
  return lengths;
}

FuzzReport FuzzReader(std::string_view good, const ReaderFunction& reader, const FuzzOptions& options) {
  FuzzReport report;
  Watchdog watchdog(options.timeLimit);
  auto tally = [&](Outcome outcome) {
    ++report.cases;
    if (outcome == Outcome::Result) ++report.results;
    if (outcome == Outcome::CleanFailure) ++report.cleanFailures;
    return outcome;
  };

  const Outcome first = tally(RunCase("the good bytes", good, reader, options, watchdog));
  if (options.goodMustSucceed) {
    EXPECT_EQ(first, Outcome::Result) << "the good bytes did not read";
  }

  for (const std::size_t length : TruncationLengths(good.size(), options.maxTruncations)) {
    tally(RunCase("the first " + std::to_string(length) + " bytes", good.substr(0, length), reader, options, watchdog));
  }
  if (good.empty()) return report;
  std::mt19937 random(options.seed);
  for (int mutation = 0; mutation < options.mutations; ++mutation) {
    const std::string damaged = MutateBytes(good, random);
    tally(RunCase("damaged copy " + std::to_string(mutation) + " (seed " + std::to_string(options.seed) + ")", damaged,
                  reader, options, watchdog));
  }
  return report;
}

FuzzReport FuzzStreamReader(std::string_view good, const StreamReaderFunction& reader, const FuzzOptions& options) {
  return FuzzReader(
      good,
      [&reader](std::string_view bytes) {
        TMemStream stream(bytes);
        reader(stream);
      },
      options);
}

}  // namespace ventrolo::test
