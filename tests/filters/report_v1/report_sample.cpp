#include "report_sample.h"

#include "edmol/bridge/old_records.h"

namespace ventrolo::test {
std::string MolDisplayRecord(std::int16_t bondLength) {
  TMemStream s;
  s.WriteSmallInt(2);
  s.WriteDWord(0);
  s.WriteSmallInt(bondLength);
  s.WriteSmallInt(30);
  s.WriteByte(0);
  s.WriteByte(0);
  std::string font = "Arial";
  s.WriteByte(static_cast<std::uint8_t>(font.size()));
  font.resize(64, '\0');
  s.Write(font.data(), font.size());
  s.WriteDWord(0);
  s.WriteSmallInt(10);
  s.WriteSmallInt(10);
  s.WriteZeros(8);
  for (const std::int16_t v : {8, 100, 100, 0}) s.WriteSmallInt(v);
  s.WriteDWord(2);
  s.WriteZeros(4);
  return s.ToString();
}

std::string RectangleMetafile() {
  TMemStream s;
  const std::vector<std::vector<std::uint16_t>> records = {{0x0103, 8},        {0x020B, 0, 0},
                                                           {0x020C, 100, 100}, {0x02FC, 0, 0x00FF, 0, 0},
                                                           {0x012D, 0},        {0x041B, 100, 100, 0, 0}};
  std::size_t words = 9 + 3;
  for (const auto& r : records) words += 2 + r.size();
  for (const std::uint16_t w : {1, 9, 0x0300}) s.WriteWord(w);
  s.WriteDWord(static_cast<std::uint32_t>(words));
  for (const std::uint16_t w : {1, 0, 0, 0}) s.WriteWord(w);
  for (const auto& r : records) {
    s.WriteDWord(static_cast<std::uint32_t>(2 + r.size()));
    for (const std::uint16_t w : r) s.WriteWord(w);
  }
  s.WriteDWord(3);
  s.WriteWord(0);
  return s.ToString();
}

std::string FullReport() {
  RptBytes r(kReportTag, 3);
  r.Objects(12);
  // Shared styles: pen 0 and brush 1, made by the first object and used by later ones.
  r.Header(2, 100, 100, 300, 200, kIndexed, 3).Index(-1).Pen(0, 4, 0x000080).Index(-1).Brush(0, 0x00FFFF);
  r.Header(4, 500, 100, 300, 200, kIndexed, 3).Index(0).Index(1);
  r.Header(7, 900, 100, 300, 200, kIndexed, 3).Index(0).Index(1);
  r.Header(1, 100, 400, 400, 0, kIndexed, 1).Index(0);
  r.Header(17, 100, 500, 400, 0, kIndexed, 1).Index(0).Bytes({0, 0x02, 0}).Shorts({12, 6});
  r.Header(5, 600, 400, 200, 200, kIndexed, 1).Index(0).Shorts({10000, 5000, 5000, 0});
  r.Header(8, 900, 400, 300, 300, kIndexed, 3).Index(0).Index(1).Shorts({3, 0, 10000, 5000, 0, 10000, 10000});
  r.Header(3, 100, 800, 600, 100, kIndexed, 4).Index(-1).TextStyle(42, 400).Str("H~d2~nO");
  r.Header(18, 800, 800, 400, 100, kIndexed, 7).Index(0).Index(1).Index(2).Str("Note").Bytes({1});
  r.Reals({0.04, 0.01, 800, 800, 0.01, 0.01, 700, 1000});
  r.Bytes({16, 0}).Shorts({2});
  r.Line(100, 1200, 500, 1200).Line(100, 1300, 500, 1300);
  const std::string metafile = RectangleMetafile();
  r.Bytes({0x21}).Shorts({1300, 1200, 1700, 1500}).Str("picture").DWord(3).Raw("abc");
  r.Shorts({8, 2540, 2540, 0}).DWord(static_cast<std::uint32_t>(metafile.size() / 2));
  r.Raw(metafile);
  r.Bytes({0x22}).Shorts({0, 0, 0, 0}).Str("structure").Raw(std::string(4, '\0'));
  r.MapHeader(1300, 100, 600, 400, kIndexed, 0);
  r.Raw(OldChainRecords({kOldCarbonIndex, kOldCarbonIndex, kOldOxygenIndex}, kReportChain)).Raw(MolDisplayRecord(70));
  r.Objects(0).Objects(0);
  return r.Str();
}

}  // namespace ventrolo::test
