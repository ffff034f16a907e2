// Damaged and cut copies of a small document store and of a signed file are refused cleanly: no crash,
// no foreign exception, no unbounded allocation or time.
#include <gtest/gtest.h>

#include "store/el_signature.h"
#include "store/store_sample.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

TEST(DamagedStore, DamagedCopiesOfAStoreAreRefusedCleanly) {
  const std::string good = test::SmallStoreBytes();
  test::FuzzOptions options;
  options.maxTruncations = 200;
  options.mutations = 400;
  const test::FuzzReport report = test::FuzzReader(
      good, [](std::string_view bytes) { test::ReadWholeStore(bytes); }, options);
  EXPECT_GT(report.cleanFailures, 0);
}

TEST(DamagedStore, DamagedSignaturesAreRefusedCleanly) {
  TMemStream signedFile(test::SmallStoreBytes());
  TElSignature signature;
  auto entry = std::make_unique<TElSignatureItem>();
  entry->Text1 = "Ann";
  signature.Push(std::move(entry));
  ASSERT_TRUE(WriteSignature(signedFile, true, signature));
  test::FuzzStreamReader(signedFile.View(), [](TBaseStream& stream) {
    std::int64_t block = -1;
    if (auto read = ReadSignature(stream, &block)) ComputeFileCRC(stream, 0, block);
  });
}

}  // namespace
}  // namespace ventrolo
