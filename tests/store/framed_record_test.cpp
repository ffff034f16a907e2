#include "store/framed_record.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"

namespace ventrolo {
namespace {

TEST(FramedRecord, RecordsNestAndAReaderSkipsWhatItDoesNotRead) {
  TMemStream stream;
  TLSRec outer = TLSRec::BeginRecord(stream, 7);
  TLSRec empty = TLSRec::BeginRecord(stream, 1);
  empty.EndRecord(stream);
  TLSRec inner = TLSRec::BeginRecord(stream, 2);
  stream.WriteLong(42);
  inner.EndRecord(stream);
  outer.EndRecord(stream);
  stream.WriteByte(0xEE);
  EXPECT_EQ(empty.Size, 5u);
  EXPECT_EQ(inner.Size, 9u);
  EXPECT_EQ(outer.Size, 5u + 5u + 9u);

  stream.SeekTo(0);
  const TLSRec read = TLSRec::ReadHeader(stream);
  EXPECT_EQ(read.Kind, 7);
  EXPECT_EQ(read.Size, outer.Size);
  TLSRec::ReadHeader(stream).Skip(stream);
  const TLSRec second = TLSRec::ReadHeader(stream);
  EXPECT_EQ(stream.ReadLong(), 42);
  second.Skip(stream);
  read.Skip(stream);
  EXPECT_EQ(stream.ReadByte(), 0xEE);

  TMemStream damaged(std::string("\x40\x00\x00\x00\x01", 5));
  TLSRec::ReadHeader(damaged);
  EXPECT_FALSE(damaged.IsOK()) << "a length beyond the stream";
}

}  // namespace
}  // namespace ventrolo
