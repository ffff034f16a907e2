// Holds a reader against damaged input. Given a good file's bytes and a reader, it feeds the reader
// the good bytes, their truncations (every one for small files, a spread for large ones) and seeded
// byte changes. Each may fail cleanly (an exception of the program's tree, or whatever the reader
// reports itself) or give a result; a foreign exception, an allocation above the limit or a case that
// runs longer than the time limit fails the test, naming the case.
//
//   FuzzStreamReader(bytes, [](TBaseStream& stream) { TMolecule molecule; molecule.Load(stream); });
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {
class TBaseStream;
}

namespace ventrolo::test {

struct FuzzOptions {
  /// Files up to this size get every truncation; larger ones this many, spread over the file.
  std::size_t maxTruncations = 512;
  /// Damaged copies, each with one to four changed bytes.
  int mutations = 256;
  std::uint32_t seed = 20240611;
  /// A single allocation above this while the reader runs fails the case.
  std::size_t allocationLimit = std::size_t{64} << 20;
  /// A case that runs longer stops the test program with the case named.
  std::chrono::milliseconds timeLimit{10000};
  /// The good bytes must read without an exception.
  bool goodMustSucceed = true;
};

struct FuzzReport {
  int cases = 0;
  int cleanFailures = 0;  ///< cases that raised an exception of the program's tree
  int results = 0;        ///< cases that returned
};

using ReaderFunction = std::function<void(std::string_view bytes)>;
using StreamReaderFunction = std::function<void(TBaseStream& stream)>;

/// The lengths at which a file of the size is cut: every one below the size when there are at most as many
/// as wanted, else both ends in full and the middle evenly.
std::vector<std::size_t> TruncationLengths(std::size_t size, std::size_t wanted);

/// Feeds the reader every case; failures are reported through GoogleTest.
FuzzReport FuzzReader(std::string_view good, const ReaderFunction& reader, const FuzzOptions& options = {});
/// The same with each case in a memory stream.
FuzzReport FuzzStreamReader(std::string_view good, const StreamReaderFunction& reader, const FuzzOptions& options = {});

}  // namespace ventrolo::test
