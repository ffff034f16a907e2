#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/buf_stream.h"
#include "base/crc.h"
#include "base/dos_stream.h"
#include "base/exceptions.h"
#include "base/gm_stream.h"
#include "base/large_mem_stream.h"
#include "base/mem_stream.h"
#include "base/write_marker.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

/// Runs the same random writes, seeks, reads and cuts on a stream and on a memory stream, and
/// expects the same answers and the same bytes.
void ExpectActsLikeMemory(TBaseStream& stream, std::uint32_t seed) {
  TMemStream model;
  std::mt19937 random(seed);
  for (int step = 0; step < 3000; ++step) {
    const int action = static_cast<int>(random() % 10);
    if (action < 5) {
      std::string bytes(random() % 700, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      stream.Write(bytes.data(), bytes.size());
      model.Write(bytes.data(), bytes.size());
    } else if (action < 8) {
      const std::int64_t size = model.GetSize();
      const std::int64_t to = size == 0 ? 0 : static_cast<std::int64_t>(random() % (size + 1));
      stream.SeekTo(to);
      model.SeekTo(to);
    } else if (action < 9) {
      const std::size_t count = std::min<std::size_t>(random() % 500, static_cast<std::size_t>(model.Remaining()));
      EXPECT_EQ(stream.ReadBytes(count), model.ReadBytes(count)) << "step " << step;
    } else if (random() % 8 == 0) {
      stream.Truncate();
      model.Truncate();
    }
    ASSERT_TRUE(stream.IsOK()) << "step " << step << " status " << stream.Status();
    ASSERT_EQ(stream.GetPos(), model.GetPos()) << "step " << step;
    ASSERT_EQ(stream.GetSize(), model.GetSize()) << "step " << step;
  }
  stream.SeekTo(0);
  EXPECT_EQ(stream.ReadBytes(static_cast<std::size_t>(stream.GetSize())), model.ToString());
}

TEST(FileStreamTest, BufferedFileActsLikeMemoryAndKeepsItsBytes) {
  const test::TempFolder folder;
  const auto path = folder / "data.bin";
  std::string written;
  {
    TBufStream stream(path, FileOpenMode::Create, 256);
    ASSERT_TRUE(stream.IsOK());
    ExpectActsLikeMemory(stream, 7);
    stream.SeekTo(0);
    written = stream.ReadBytes(static_cast<std::size_t>(stream.GetSize()));
    EXPECT_TRUE(stream.Close());
  }
  EXPECT_EQ(test::ReadFile(path), written);
  TDosStream reread(path, FileOpenMode::Read);
  EXPECT_EQ(reread.ReadBytes(written.size()), written);
  EXPECT_NE(reread.GetFileDate(), 0u);
  reread.WriteByte(1);
  EXPECT_EQ(reread.Status(), kStreamWriteError) << "opened for reading only";
}

TEST(FileStreamTest, UnbufferedFileAndLargeMemoryActLikeMemory) {
  const test::TempFolder folder;
  TDosStream file(folder / "plain.bin", FileOpenMode::Create);
  ExpectActsLikeMemory(file, 11);
  TLargeMemStream large;
  ExpectActsLikeMemory(large, 13);
  // Across the chunk boundary.
  TLargeMemStream across;
  const std::string bytes(TLargeMemStream::kChunkSize + 10, 'x');
  across.SeekTo(0);
  across.Write(bytes.data(), bytes.size());
  across.SeekTo(TLargeMemStream::kChunkSize - 5);
  EXPECT_EQ(across.ReadBytes(10), std::string(10, 'x'));
}

TEST(FileStreamTest, AFileOpenedForReadingGivesItsFieldsAndItsEndAsMemoryDoes) {
  const test::TempFolder folder;
  const auto path = folder / "read.bin";
  std::mt19937 random(17);
  // Several read-ahead blocks and a piece of one more.
  std::string bytes(200000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  test::WriteFile(path, bytes);
  TDosStream file(path, FileOpenMode::Read);
  TMemStream model;
  model.Write(bytes.data(), bytes.size());
  model.SeekTo(0);
  for (int step = 0; step < 4000; ++step) {
    const int action = static_cast<int>(random() % 10);
    if (action < 2) {
      const auto to = static_cast<std::int64_t>(random() % (bytes.size() + 1));
      file.SeekTo(to);
      model.SeekTo(to);
    } else {
      // Mostly fields of a few bytes, now and then a block larger than what is read ahead.
      const std::size_t wanted = action == 9 ? 70000 + random() % 70000 : random() % 9;
      const std::size_t count = std::min<std::size_t>(wanted, static_cast<std::size_t>(model.Remaining()));
      ASSERT_EQ(file.ReadBytes(count), model.ReadBytes(count)) << "step " << step;
    }
    ASSERT_EQ(file.GetPos(), model.GetPos()) << "step " << step;
  }
  EXPECT_EQ(file.GetSize(), static_cast<std::int64_t>(bytes.size()));
  // A field cut by the end of the file is the same read error.
  file.SeekTo(file.GetSize() - 2);
  model.SeekTo(model.GetSize() - 2);
  char fromFile[4] = {1, 1, 1, 1};
  char fromModel[4] = {1, 1, 1, 1};
  file.Read(fromFile, sizeof fromFile);
  model.Read(fromModel, sizeof fromModel);
  EXPECT_EQ(std::string(fromFile, 4), std::string(fromModel, 4));
  EXPECT_EQ(file.Status(), kStreamReadError);
  EXPECT_EQ(model.Status(), kStreamReadError);
}

TEST(FileStreamTest, MissingFilesAndFoldersLeaveAnInitError) {
  const test::TempFolder folder;
  TDosStream missing(folder / "absent.bin", FileOpenMode::Read);
  EXPECT_EQ(missing.Status(), kStreamInitError);
  TBufStream buffered(folder / "absent.bin", FileOpenMode::ReadWrite);
  EXPECT_EQ(buffered.Status(), kStreamInitError);
  TDosStream directory(folder.Path(), FileOpenMode::Read);
  EXPECT_EQ(directory.Status(), kStreamInitError);
}

TEST(FileStreamTest, TemporaryFileGoesWithItsStream) {
  std::filesystem::path path;
  {
    TTempFileStream stream;
    ASSERT_TRUE(stream.IsOK());
    path = stream.Path();
    EXPECT_EQ(path.filename().string().rfind("QOR", 0), 0u);
    stream.WriteLongStr("scratch");
    stream.SeekTo(0);
    EXPECT_EQ(stream.ReadLongStr(), "scratch");
    EXPECT_TRUE(std::filesystem::exists(path));
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(FileStreamTest, AFailedDeviceWriteIsReportedByClose) {
  // /dev/full takes the open but refuses every write: the save must not look good.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TBufStream stream("/dev/full", FileOpenMode::ReadWrite, 64);
  ASSERT_TRUE(stream.IsOK());
  stream.WriteStr("a few bytes that stay in the buffer");
  EXPECT_TRUE(stream.IsOK()) << "still buffered";
  EXPECT_FALSE(stream.Close());
  EXPECT_EQ(stream.Status(), kStreamWriteError);
}

TEST(MarkedBlockTest, LengthsCountThemselves) {
  TMemStream stream;
  TWriteMarker marker(stream);
  marker.BeginBlock();
  marker.BeginBlock();
  marker.EndBlock();
  stream.WriteByte(9);
  marker.EndBlock();
  const std::int64_t wordAt = BeginWriteWordBlock(stream);
  stream.WriteDWord(1);
  EndWriteWordBlock(stream, wordAt);
  EXPECT_EQ(stream.View(), std::string("\x09\0\0\0\x04\0\0\0\x09\x04\0\x01\0\0\0", 15));

  stream.SeekTo(0);
  EXPECT_TRUE(MarkedBlockHasData(stream));
  EXPECT_EQ(stream.GetPos(), 0);
  SkipBlockLength(stream);
  EXPECT_FALSE(MarkedBlockHasData(stream));
  SkipMarkedBlock(stream);
  EXPECT_EQ(stream.ReadByte(), 9);
  const TReadBlockBounds word = BeginReadWordBlock(stream);
  EndReadBlockAt(stream, word);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());

  TMemStream damaged(std::string("\x02\0\0\0", 4));
  SkipMarkedBlock(damaged);
  EXPECT_EQ(damaged.Status(), kStreamBadData);
  TMemStream unopened;
  TWriteMarker idle(unopened);
  idle.EndBlock();
  EXPECT_EQ(unopened.Status(), kStreamNoWriteBlock);
}

TEST(ChecksumTest, CrcKnownValues) {
  EXPECT_EQ(Crc32Buf("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32Str("123456789"), ~0xCBF43926u) << "the step form is not inverted";
  EXPECT_EQ(Crc32Table()[1], 0x77073096u);
  EXPECT_EQ(Crc16Table()[1], 0x1021u);
  EXPECT_EQ(Crc16Str(""), 0xFFFF);
  std::uint16_t crc = kCrc16Start;
  crc = Crc16Step('A', crc);
  EXPECT_EQ(crc, static_cast<std::uint16_t>(Crc16Table()[0xFF] ^ 0xFF00 ^ 'A'));
}

TEST(GlobalMemoryStreamTest, KeepsItsStateInTheBlock) {
  TGMStream stream(4, 77);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.Param(), 77u);
  ExpectActsLikeMemory(stream, 17);
  const std::int64_t size = stream.GetSize();

  // Another holder of the handle sees the same data and starts at position 0.
  TGMStream other = TGMStream::CreateOnHandle(stream.Handle());
  EXPECT_EQ(other.GetSize(), size);
  EXPECT_EQ(other.GetPos(), 0);
  std::size_t seen = 0;
  other.WithData([&seen](const std::byte*, std::size_t bytes) { seen = bytes; });
  EXPECT_EQ(seen, static_cast<std::size_t>(size));

  EXPECT_THROW(TGMStream::CreateOnHandle(sys::GlobalHandle::None), EFail);
  const sys::GlobalHandle foreign = sys::GlobalAlloc(32);
  EXPECT_THROW(TGMStream::CreateOnHandle(foreign), EFail) << "no header";
  sys::GlobalFree(foreign);
  stream.FreeBlock();
  EXPECT_EQ(stream.Handle(), sys::GlobalHandle::None);
  stream.WriteByte(1);
  EXPECT_EQ(stream.Status(), kStreamWriteError);
}

}  // namespace
}  // namespace ventrolo
