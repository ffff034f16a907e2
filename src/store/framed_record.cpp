#include "store/framed_record.h"

namespace ventrolo {

TLSRec TLSRec::ReadHeader(TBaseStream& stream) {
  TLSRec record;
  record.Pos = stream.GetPos();
  record.Size = stream.ReadDWord();
  record.Kind = stream.ReadByte();
  if (stream.IsOK() && (record.Size < kHeaderSize || record.Pos + record.Size > stream.GetSize())) {
    stream.Error(kStreamBadData, record.Size);
  }
  return record;
}

void TLSRec::Skip(TBaseStream& stream) const { stream.SeekTo(Pos + Size); }

TLSRec TLSRec::BeginRecord(TBaseStream& stream, std::uint8_t kind) {
  TLSRec record;
  record.Pos = stream.GetPos();
  record.Kind = kind;
  stream.WriteDWord(0);
  stream.WriteByte(kind);
  return record;
}

void TLSRec::EndRecord(TBaseStream& stream) {
  Size = static_cast<std::uint32_t>(stream.GetPos() - Pos);
  stream.SeekTo(Pos);
  stream.WriteDWord(Size);
  stream.SeekTo(Pos + Size);
}

}  // namespace ventrolo
