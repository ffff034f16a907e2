#include "spectra/twod/grid.h"

#include "spectra/twod/stream_forms.h"

namespace ventrolo {

namespace {
constexpr std::uint8_t kLineFlagBit = 0x01;
}

void TD2Gridline::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  for (int block = 0; block < 3; ++block) marker.BeginBlock();
  WriteEmptyBlock(stream);
  stream.BeginWriteReserved(1);
  const std::uint8_t flags = LineFlag ? kLineFlagBit : 0;
  stream.EndWriteReserved(&flags, 1);
  marker.EndBlock();
  stream.WriteLong(LineData1);
  stream.WriteLong(LineData2);
  marker.EndBlock();
  stream.WriteSingle(LineValue);
  marker.EndBlock();
  stream.WriteSingle(Position);
  stream.WriteBool(HasColor);
  if (HasColor) stream.WriteDWord(Color);
}

std::unique_ptr<TD2Gridline> TD2Gridline::Load(TBaseStream& stream) {
  auto line = std::make_unique<TD2Gridline>();
  TReadBlockBounds b1, b2, b3;
  if (EnterBlockWithData(stream, b1)) {
    if (EnterBlockWithData(stream, b2)) {
      if (EnterBlockWithData(stream, b3)) {
        SkipMarkedBlock(stream);
        std::uint8_t flags = 0;
        stream.BeginReadValueBlock(&flags, 1);
        stream.EndReadBlock();
        line->LineFlag = flags & kLineFlagBit;
        EndReadBlockAt(stream, b3);
      }
      line->LineData1 = stream.ReadLong();
      line->LineData2 = stream.ReadLong();
      EndReadBlockAt(stream, b2);
    }
    line->LineValue = stream.ReadSingle();
    EndReadBlockAt(stream, b1);
  }
  line->Position = stream.ReadSingle();
  line->HasColor = stream.ReadBool();
  if (line->HasColor) line->Color = stream.ReadDWord();
  return stream.IsOK() ? std::move(line) : nullptr;
}

TD2Gridlines::TD2Gridlines(const TD2Gridlines& source) : TSortedColl(10, 10) {
  for (const TD2Gridline* line : source) Push(std::make_unique<TD2Gridline>(*line));
}

std::unique_ptr<TD2Gridlines> TD2Gridlines::CreateFromPositions(const TSortedmRealColl* positions) {
  auto lines = std::make_unique<TD2Gridlines>();
  if (positions) {
    for (const float position : *positions) lines->AddPlainLine(false, 0, position, 0);
  }
  return lines;
}

int TD2Gridlines::Compare(float a, float b) const {
  const std::int64_t ta = RoundedTenths(a), tb = RoundedTenths(b);
  return (ta > tb) - (ta < tb);
}

TD2Gridline& TD2Gridlines::AddLine(bool lineFlag, bool hasColor, float position, float lineValue, TColor color) {
  auto line = std::make_unique<TD2Gridline>();
  line->Position = position;
  line->LineValue = lineValue;
  line->HasColor = hasColor;
  line->Color = hasColor ? color : 0;
  int index = 0;
  if (Search(position, index)) {
    AtPut(index, std::move(line));
  } else {
    AtInsert(index, std::move(line));
  }
  TD2Gridline& added = *At(index);
  added.LineFlag = lineFlag;
  return added;
}

void TD2Gridlines::StoreLines(TBaseStream& stream) const {
  WriteEmptyBlock(stream);
  Store(stream);
}

void TD2Gridlines::LoadLines(TBaseStream& stream) {
  FreeAll();
  SkipMarkedBlock(stream);
  if (stream.IsOK()) Load(stream);
}

void TD2Grid::Store(TBaseStream& stream) const {
  TWriteMarker marker(stream);
  marker.BeginBlock();
  WriteEmptyBlock(stream);
  for (const TD2Gridlines& lines : Lines) lines.StoreLines(stream);
  marker.EndBlock();
  for (const TD2Gridlines& lines : Lines) {
    TD2SortedMRealCollection positions;
    for (const TD2Gridline* line : lines) positions.AddValue(line->Position);
    positions.Store(stream);
  }
}

void TD2Grid::Load(TBaseStream& stream) {
  TReadBlockBounds g1;
  const bool withLines = EnterBlockWithData(stream, g1);
  if (withLines) {
    SkipMarkedBlock(stream);
    for (TD2Gridlines& lines : Lines) lines.LoadLines(stream);
    EndReadBlockAt(stream, g1);
  }
  for (TD2Gridlines& lines : Lines) {
    TD2SortedMRealCollection positions;
    positions.Load(stream);
    if (!withLines) {
      lines.FreeAll();
      for (const float position : positions) lines.AddPlainLine(false, 0, position, 0);
    }
  }
}

}  // namespace ventrolo
