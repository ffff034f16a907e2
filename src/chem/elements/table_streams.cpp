#include "chem/elements/table_streams.h"

#include <limits>

#include "base/collection.h"
#include "base/stream.h"
#include "chem/elements/table_text.h"

namespace ventrolo {

namespace {

constexpr std::size_t kLongestCount = std::numeric_limits<std::uint8_t>::max();

class ElementRecords : public TColl<TElement> {
 protected:
  std::unique_ptr<TElement> GetItem(TBaseStream& stream) override {
    return std::make_unique<TElement>(ReadElementRecord(stream));
  }
  void PutItem(TBaseStream& stream, const TElement* item) const override {
    WriteElementRecord(stream, item ? *item : TElement());
  }
};

class IsotopeItems : public TSortedColl<TIsotopeItem, double> {
 public:
  double KeyOf(const TIsotopeItem& item) const override { return item.Mass; }

 protected:
  std::unique_ptr<TIsotopeItem> GetItem(TBaseStream& stream) override {
    double abundance = stream.ReadDouble();
    double mass = stream.ReadDouble();
    return std::make_unique<TIsotopeItem>(abundance, mass);
  }
  void PutItem(TBaseStream& stream, const TIsotopeItem* item) const override {
    stream.WriteDouble(item ? item->Abundance : 0);
    stream.WriteDouble(item ? item->Mass : 0);
  }
};

void StoreIsotopeList(TBaseStream& stream, const TIsotopeList& list) {
  IsotopeItems items;
  for (std::int32_t i = 0; i < list.Count(); ++i) items.Push(std::make_unique<TIsotopeItem>(*list.At(i)));
  items.Store(stream);
}

std::unique_ptr<TIsotopeList> LoadIsotopeList(TBaseStream& stream) {
  IsotopeItems items;
  items.Load(stream);
  auto list = std::make_unique<TIsotopeList>();
  for (const TIsotopeItem* item : items) list->AddIsotope(item->Abundance, item->Mass);
  return list;
}

class IsotopeElements : public TSortedColl<TIsotopeElement, std::string> {
 public:
  const std::string& KeyOf(const TIsotopeElement& item) const override { return item.Symbol; }

 protected:
  std::unique_ptr<TIsotopeElement> GetItem(TBaseStream& stream) override {
    std::int32_t number = stream.ReadSmallInt();
    std::string symbol = stream.ReadShortStr();
    return std::make_unique<TIsotopeElement>(number, std::move(symbol), LoadIsotopeList(stream));
  }
  void PutItem(TBaseStream& stream, const TIsotopeElement* item) const override {
    stream.WriteSmallInt(static_cast<std::int16_t>(item ? item->AtomicNumber : 0));
    stream.WriteShortStr(item ? item->Symbol : std::string());
    StoreIsotopeList(stream, item && item->Isotopes ? *item->Isotopes : TIsotopeList());
  }
};

}  // namespace

void WriteElementRecord(TBaseStream& stream, const TElement& element) {
  stream.WriteShortStr(element.Symbol);
  stream.WriteSmallInt(static_cast<std::int16_t>(element.AtomicNumber & 0xFFFF));
  stream.WriteShortStr(element.Valences);
  stream.WriteShortStr(element.ExtraText1);
  stream.WriteShortStr(element.FreeValences);
  stream.WriteByte(element.ExtraByte1);
  stream.WriteByte(element.ExtraByte2);
  stream.WriteShortStr(element.ExtraText2);
  stream.WriteByte(element.FormulaRank);
  stream.WriteShortStr(element.WeightText);
  stream.WriteByte(element.InitialValence);
}

TElement ReadElementRecord(TBaseStream& stream) {
  TElement element;
  element.Symbol = stream.ReadShortStr();
  element.AtomicNumber = stream.ReadSmallInt();
  element.Valences = stream.ReadShortStr();
  element.ExtraText1 = stream.ReadShortStr();
  element.FreeValences = stream.ReadShortStr();
  element.ExtraByte1 = stream.ReadByte();
  element.ExtraByte2 = stream.ReadByte();
  element.ExtraText2 = stream.ReadShortStr();
  element.FormulaRank = stream.ReadByte();
  element.WeightText = stream.ReadShortStr();
  element.Weight = TableNumberOrZero(element.WeightText);
  element.InitialValence = stream.ReadByte();
  return element;
}

void StoreElementTable(TBaseStream& stream, const TElementCollection& table) {
  ElementRecords records;
  for (std::int32_t i = 0; i < table.Count(); ++i) records.Push(std::make_unique<TElement>(*table.At(i)));
  records.Store(stream);
}

std::unique_ptr<TElementCollection> LoadElementCollection(TBaseStream& stream) {
  ElementRecords records;
  records.Load(stream);
  if (!stream.IsOK() || records.Status() != 0) return nullptr;
  auto table = std::make_unique<TElementCollection>();
  for (const TElement* element : records) table->Insert(*element);
  return table;
}

void StoreAtomsMassData(TBaseStream& stream, const TAtomsMassData& data) {
  for (std::int32_t n = 1; n <= kIsotopeEntries; ++n) {
    const TOneElementMassesData* entry = data.Entry(n);
    std::size_t count = entry ? std::min(entry->size(), kLongestCount) : 0;
    stream.WriteByte(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
      const TElementMassData& record = (*entry)[i];
      stream.WriteWord(record.MassNumber);
      stream.WriteShortStr(record.AbundanceText);
      stream.WriteShortStr(record.MassText);
      stream.WriteShortStr(record.HalfLifeText);
      stream.WriteBool(record.ExtraFlag);
    }
  }
}

std::unique_ptr<TAtomsMassData> LoadAtomsMassData(TBaseStream& stream) {
  auto data = std::make_unique<TAtomsMassData>();
  data->Entries.resize(kIsotopeEntries);
  for (TOneElementMassesData& entry : data->Entries) {
    std::uint8_t count = stream.ReadByte();
    if (!stream.IsOK()) break;
    for (std::uint8_t i = 0; i < count && stream.IsOK(); ++i) {
      TElementMassData record;
      record.MassNumber = stream.ReadWord();
      record.AbundanceText = stream.ReadShortStr();
      record.MassText = stream.ReadShortStr();
      record.HalfLifeText = stream.ReadShortStr();
      record.ExtraFlag = stream.ReadBool();
      if (!record.HalfLifeText.empty()) record.HalfLife = ParseHalfLife(record.HalfLifeText);
      entry.push_back(std::move(record));
    }
  }
  if (!stream.IsOK()) return nullptr;
  return data;
}

void StoreIsotopeTable(TBaseStream& stream, const TIsotopeTable& table) {
  IsotopeElements elements;
  for (std::int32_t i = 0; i < table.Count(); ++i) {
    const TIsotopeElement& e = *table.At(i);
    elements.Push(
        std::make_unique<TIsotopeElement>(e.AtomicNumber, e.Symbol, std::make_unique<TIsotopeList>(*e.Isotopes)));
  }
  elements.Store(stream);
}

std::unique_ptr<TIsotopeTable> LoadIsotopeTable(TBaseStream& stream) {
  IsotopeElements elements;
  elements.Load(stream);
  if (!stream.IsOK() || elements.Status() != 0) return nullptr;
  auto table = std::make_unique<TIsotopeTable>();
  for (TIsotopeElement* e : elements) {
    table->Insert(std::make_unique<TIsotopeElement>(e->AtomicNumber, e->Symbol, std::move(e->Isotopes)));
  }
  return table;
}

}  // namespace ventrolo
