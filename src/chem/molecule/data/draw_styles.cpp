#include "chem/molecule/data/draw_styles.h"

#include <algorithm>

#include "base/stream.h"
#include "containers/number_vector.h"

namespace ventrolo {

namespace {

constexpr std::uint8_t kPlainTag = 0;
constexpr std::uint8_t kHasStyle = 1;
constexpr int kStylesDelta = 10;

}  // namespace

TMolDataBondDrawStyle::TMolDataBondDrawStyle(std::uint16_t atomA, std::uint16_t atomB, std::int32_t style)
    : Atom1(std::min(atomA, atomB)), Atom2(std::max(atomA, atomB)), Style(style) {}

TMolDataBondDrawStyle::TMolDataBondDrawStyle(TBaseStream& stream) {
  std::uint8_t tag = stream.BeginReadBlock();
  Atom1 = stream.ReadWord();
  Atom2 = stream.ReadWord();
  Style = tag & kHasStyle ? stream.ReadLong() : 0;
  stream.EndReadBlock();
}

void TMolDataBondDrawStyle::Store(TBaseStream& stream) const {
  stream.BeginWriteBlock(Style >= 1 ? kHasStyle : kPlainTag);
  stream.WriteWord(Atom1);
  stream.WriteWord(Atom2);
  if (Style > 0) stream.WriteLong(Style);
  stream.EndWriteBlock();
}

TMolDataBondDrawStyles::TMolDataBondDrawStyles() : TSortedColl(kStylesDelta, kStylesDelta) {}

TMolDataBondDrawStyles::TMolDataBondDrawStyles(const TMolDataBondDrawStyles& source)
    : TSortedColl(source.Count(), kStylesDelta) {
  for (const TMolDataBondDrawStyle* style : source) Push(std::make_unique<TMolDataBondDrawStyle>(*style));
}

TMolDataBondDrawStyles::TMolDataBondDrawStyles(TBaseStream& stream) : TSortedColl(kStylesDelta, kStylesDelta) {
  stream.BeginReadBlock();
  Load(stream);
  stream.EndReadBlock();
}

void TMolDataBondDrawStyles::StoreBlock(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  Store(stream);
  stream.EndWriteBlock();
}

std::unique_ptr<TMolDataBondDrawStyle> TMolDataBondDrawStyles::GetItem(TBaseStream& stream) {
  return std::make_unique<TMolDataBondDrawStyle>(stream);
}

void TMolDataBondDrawStyles::PutItem(TBaseStream& stream, const TMolDataBondDrawStyle* item) const {
  (item ? *item : TMolDataBondDrawStyle(0, 0, 0)).Store(stream);
}

std::unique_ptr<TMolDataBondDrawStyle> TMolDataBondDrawStyles::DuplicateItem(const TMolDataBondDrawStyle& item) {
  return std::make_unique<TMolDataBondDrawStyle>(item);
}

TMolDataBlob::TMolDataBlob(TBaseStream& stream) {
  stream.BeginReadBlock();
  LoadBytes(stream);
  stream.EndReadBlock();
}

// The bytes in the stream form of a vector of 8-bit unsigned numbers.
void TMolDataBlob::Store(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  TNumberVector<std::uint8_t> vector(static_cast<int>(Bytes.size()));
  for (std::size_t i = 0; i < Bytes.size(); ++i) vector.Put(static_cast<int>(i), Bytes[i]);
  vector.Store(stream);
  stream.EndWriteBlock();
}

void TMolDataBlob::LoadBytes(TBaseStream& stream) {
  Bytes.clear();
  TNumberVector<std::uint8_t> vector;
  vector.Load(stream);
  if (!stream.IsOK()) return;
  for (int i = 0; i < vector.GetCount(); ++i) Bytes.push_back(vector.Get(i));
}

TMolDataDrawStyle::TMolDataDrawStyle(TBaseStream& stream) {
  stream.BeginReadBlock();
  TMolDataBlob blob(stream);
  Bytes = std::move(blob.Bytes);
  Key = stream.ReadLong();
  stream.EndReadBlock();
}

void TMolDataDrawStyle::Store(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  TMolDataBlob::Store(stream);
  stream.WriteLong(Key);
  stream.EndWriteBlock();
}

TMolDataDrawStyles::TMolDataDrawStyles() : TSortedColl(kStylesDelta, kStylesDelta) {}

TMolDataDrawStyles::TMolDataDrawStyles(const TMolDataDrawStyles& source) : TSortedColl(source.Count(), kStylesDelta) {
  for (const TMolDataDrawStyle* style : source) Push(std::make_unique<TMolDataDrawStyle>(*style));
}

TMolDataDrawStyles::TMolDataDrawStyles(TBaseStream& stream) : TSortedColl(kStylesDelta, kStylesDelta) {
  stream.BeginReadBlock();
  Load(stream);
  stream.EndReadBlock();
}

void TMolDataDrawStyles::StoreBlock(TBaseStream& stream) const {
  stream.BeginWriteBlock(kPlainTag);
  Store(stream);
  stream.EndWriteBlock();
}

std::unique_ptr<TMolDataDrawStyle> TMolDataDrawStyles::GetItem(TBaseStream& stream) {
  return std::make_unique<TMolDataDrawStyle>(stream);
}

void TMolDataDrawStyles::PutItem(TBaseStream& stream, const TMolDataDrawStyle* item) const {
  (item ? *item : TMolDataDrawStyle()).Store(stream);
}

std::unique_ptr<TMolDataDrawStyle> TMolDataDrawStyles::DuplicateItem(const TMolDataDrawStyle& item) {
  return std::make_unique<TMolDataDrawStyle>(item);
}

}  // namespace ventrolo
