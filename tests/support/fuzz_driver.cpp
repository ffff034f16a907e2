// Runs a fuzz entry where libFuzzer is not at hand (the project's compiler is g++): over every file named
// on the command line and every file below each folder named, then, with --mutate N, over N damaged
// copies of them made by the reader-fuzz aid's mutator, taking the inputs in turn. A case that runs longer
// than --timeout seconds, or that crashes, is named on stderr; with --keep FILE its bytes are written there.
//
//   fuzz_cdx [--mutate N] [--seed S] [--timeout SECONDS] [--keep FILE] FILE|FOLDER...
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "support/byte_mutation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace ventrolo::test {
namespace {

constexpr unsigned kDefaultTimeoutSeconds = 10;
constexpr std::uint32_t kDefaultSeed = 20240611;
constexpr std::size_t kCaseNameSize = 512;

struct DriverOptions {
  long mutations = 0;
  std::uint32_t seed = kDefaultSeed;
  unsigned timeoutSeconds = kDefaultTimeoutSeconds;
  std::string keep;
  std::vector<std::filesystem::path> inputs;
};

// What the signal handlers report: set before each case, read only from the handlers.
char caseName[kCaseNameSize] = "no case";
const std::string* caseBytes = nullptr;
const char* keepPath = nullptr;

void WriteAll(int descriptor, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(descriptor, text, size);
    if (written <= 0) return;
    text += written;
    size -= static_cast<std::size_t>(written);
  }
}

void WriteText(const char* text) { WriteAll(STDERR_FILENO, text, std::strlen(text)); }

/// Names the running case and keeps its bytes; safe to call from a signal handler.
void ReportCase() {
  WriteText("fuzz driver: the failing case is ");
  WriteText(caseName);
  WriteText("\n");
  if (keepPath == nullptr || caseBytes == nullptr) return;
  const int descriptor = ::open(keepPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (descriptor < 0) return;
  WriteAll(descriptor, caseBytes->data(), caseBytes->size());
  ::close(descriptor);
  WriteText("fuzz driver: its bytes are in ");
  WriteText(keepPath);
  WriteText("\n");
}

void OnFatalSignal(int signal) {
  if (signal == SIGALRM) WriteText("fuzz driver: a case ran too long\n");
  ReportCase();
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

void InstallReports() {
  for (const int signal : {SIGALRM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(ReportCase);
#endif
}

}  // namespace
}  // namespace ventrolo::test

// The undefined-behaviour runtime keeps its own copy of the sanitizers' common part, so the death callback
// set above never hears of its reports; told to abort, it raises SIGABRT, whose handler keeps the case.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace ventrolo::test {
namespace {

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<DriverOptions> ParseArguments(int argc, char** argv) {
  DriverOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--mutate" && hasValue) {
      const auto value = ParseNumber<long>(argv[++i]);
      if (!value || *value < 0) return std::nullopt;
      options.mutations = *value;
    } else if (argument == "--seed" && hasValue) {
      const auto value = ParseNumber<std::uint32_t>(argv[++i]);
      if (!value) return std::nullopt;
      options.seed = *value;
    } else if (argument == "--timeout" && hasValue) {
      const auto value = ParseNumber<unsigned>(argv[++i]);
      if (!value) return std::nullopt;
      options.timeoutSeconds = *value;
    } else if (argument == "--keep" && hasValue) {
      options.keep = argv[++i];
    } else if (argument.starts_with("--")) {
      return std::nullopt;
    } else {
      options.inputs.emplace_back(argument);
    }
  }
  if (options.inputs.empty()) return std::nullopt;
  return options;
}

struct Input {
  std::string name;
  std::string bytes;
};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The named files and the files below the named folders, in name order; false when one cannot be read.
bool CollectInputs(const std::vector<std::filesystem::path>& named, std::vector<Input>& inputs) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& path : named) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.push_back(path);
    }
    if (error) {
      std::fprintf(stderr, "fuzz driver: cannot list %s: %s\n", path.c_str(), error.message().c_str());
      return false;
    }
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) {
      std::fprintf(stderr, "fuzz driver: cannot read %s\n", file.c_str());
      return false;
    }
    inputs.push_back({file.string(), std::move(*bytes)});
  }
  return true;
}

/// The case that took longest, for the summary: a slow case points at work that grows with a damaged count.
struct SlowestCase {
  std::chrono::steady_clock::duration time{};
  std::string name;
};

void RunCase(const std::string& bytes, unsigned timeoutSeconds, SlowestCase& slowest) {
  caseBytes = &bytes;
  const auto start = std::chrono::steady_clock::now();
  ::alarm(timeoutSeconds);
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ::alarm(0);
  const auto time = std::chrono::steady_clock::now() - start;
  if (time > slowest.time) slowest = {time, caseName};
  caseBytes = nullptr;
}

void NameCase(const std::string& text) {
  const std::size_t length = std::min(text.size(), kCaseNameSize - 1);
  std::memcpy(caseName, text.data(), length);
  caseName[length] = '\0';
}

int Run(const DriverOptions& options) {
  std::vector<Input> inputs;
  if (!CollectInputs(options.inputs, inputs)) return 2;
  if (inputs.empty()) {
    std::fprintf(stderr, "fuzz driver: no input files\n");
    return 2;
  }
  keepPath = options.keep.empty() ? nullptr : options.keep.c_str();
  InstallReports();
  SlowestCase slowest;
  for (const Input& input : inputs) {
    NameCase(input.name);
    RunCase(input.bytes, options.timeoutSeconds, slowest);
  }
  std::mt19937 random(options.seed);
  for (long mutation = 0; mutation < options.mutations; ++mutation) {
    const Input& input = inputs[static_cast<std::size_t>(mutation) % inputs.size()];
    NameCase("damaged copy " + std::to_string(mutation) + " (seed " + std::to_string(options.seed) + ") of " +
             input.name);
    RunCase(MutateBytes(input.bytes, random), options.timeoutSeconds, slowest);
  }
  const auto slowestMs = std::chrono::duration_cast<std::chrono::milliseconds>(slowest.time).count();
  std::printf("fuzz driver: %zu inputs and %ld damaged copies ran; the slowest, %s, took %lld ms\n", inputs.size(),
              options.mutations, slowest.name.c_str(), static_cast<long long>(slowestMs));
  return 0;
}

}  // namespace
}  // namespace ventrolo::test

int main(int argc, char** argv) {
  const std::optional<ventrolo::test::DriverOptions> options = ventrolo::test::ParseArguments(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: %s [--mutate N] [--seed S] [--timeout SECONDS] [--keep FILE] FILE|FOLDER...\n",
                 argc > 0 ? argv[0] : "fuzz");
    return 2;
  }
  return ventrolo::test::Run(*options);
}
