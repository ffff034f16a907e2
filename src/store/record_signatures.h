// Two records that a container keeps beside its own: the cookie map (named texts) and the record
// signatures (electronic signatures over records, stored scrambled). The container writes both at
// Commit; each keeps its old record until its new one is written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/collection.h"
#include "containers/maps.h"
#include "store/el_signature.h"
#include "store/holes.h"

namespace ventrolo {

class THoleStream;

inline constexpr std::string_view kCookiesTag = "DBCookies";
inline constexpr std::string_view kRecSignatureTag = "QOR Electronic Signature";
/// The cookie every new container gets; its value is two CRC-32s of an empty text.
inline constexpr std::string_view kCreationCookie = "{A3BD93F6-90B0-445E-8261-730B2B4C5AA6}";

class TDBCookies : public TS2SRBMap {
 public:
  bool Modified = false;
  THole Location;

  /// Reads the record data: the tag "DBCookies" and the map; false when either is wrong.
  bool LoadRecord(TBaseStream& stream);
  /// Writes a new record when modified, then frees the old one; false when the new one was not
  /// written (the old record and Modified stay).
  bool SaveTo(THoleStream& owner);
};

struct TRecSignatureItem {
  std::int32_t Key = 0;
  std::int32_t Data1 = 0;
  std::int32_t Data2 = 0;
};

/// One signature over records: items sorted by key (duplicates kept) and an electronic signature.
class TRecSignature : public TSortedColl<TRecSignatureItem, std::int32_t> {
 public:
  TRecSignature() : TSortedColl(10, 10) { SetDuplicates(true); }
  std::int32_t KeyOf(const TRecSignatureItem& item) const override { return item.Key; }

  TElSignature ElSignature;
  std::uint8_t State = 0;

  void StoreForm(TBaseStream& stream) const;
  void LoadForm(TBaseStream& stream);

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TRecSignatureItem* item) const override;
  Slot DuplicateItem(const TRecSignatureItem& item) override { return std::make_unique<TRecSignatureItem>(item); }
};

class TRecSignContainer : public TColl<TRecSignature> {
 public:
  TRecSignContainer() : TColl(10, 10) {}

  bool Modified = false;
  THole Location;

  /// The record data: the tag, Count and Count scrambled bytes of the container's form.
  void StoreRecord(TBaseStream& stream) const;
  /// Reads the record data (the tag first when checkTag); false when it is damaged.
  bool LoadRecord(TBaseStream& stream, bool checkTag);
  bool SaveTo(THoleStream& owner);

 protected:
  Slot GetItem(TBaseStream& stream) override;
  void PutItem(TBaseStream& stream, const TRecSignature* item) const override;
};

}  // namespace ventrolo
