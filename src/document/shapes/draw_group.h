// A group binds several graphic objects of a page into one (kind 32). It owns its members in z-order,
// passes painting, hit tests, geometry, style editing and the transfer protocol on to them, and stores them
// as nested records:
//
//   graphic object part (format byte: 1 hyperlinks, 2 link identifier, 4 ids)
//   16-bit member count, the member records
//   [16-bit count, then per member with a hyperlink: its 16-bit index and the hyperlink entry]
//   [16-byte link identifier]
//   [16-bit count, then per member with an id: its 16-bit index and the 32-bit id]
//
// A group may carry a link identifier that ties it to atoms of drawn molecules of the same picture.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/collection.h"
#include "document/objects/graph_object.h"

namespace ventrolo {

enum TGroupFormatBits : std::uint8_t {
  kGroupHyperlinks = 0x01,
  kGroupLinkID = 0x02,
  kGroupIds = 0x04,
};

/// Groups nest at most this deep in a stored document; deeper records are refused.
inline constexpr std::int32_t kMaxGroupDepth = 64;

class TDrawGroup : public TGraphObject {
 public:
  explicit TDrawGroup(TPicture* owner, const sys::TGUID* id = nullptr);
  TDrawGroup(const TDrawGroup& source, TPicture* owner);
  /// Raises EFail when a member or an optional part cannot be read, or when groups nest too deep.
  TDrawGroup(TBaseStream& stream, TPicture* owner);
  ~TDrawGroup() override;

  /// Groups the picture's objects that are in the list, at the place of the topmost of them. Null, with
  /// nothing changed, for fewer than two; scattered tells whether the selection had gaps.
  static TDrawGroup* GroupObjects(TPicture& picture, std::span<TGraphObject* const> list, bool& scattered);
  /// Groups every object of the picture; null for fewer than two.
  static TDrawGroup* GroupAll(TPicture& picture);
  /// Puts the members back into the picture at the group's place, in their order (and, when given, at the
  /// front of the list), and hands the empty group to the caller. Null when the group is not in its picture.
  std::unique_ptr<TGraphObject> Ungroup(std::vector<TGraphObject*>* list = nullptr);

  /// The members' bounds, joined.
  void UpdateBounds();
  /// A refresh of the members' caches and outlines that stops once elapsed (milliseconds) reaches 150.
  virtual void DrawOutlinesTimed(TGraphPort* port, std::int64_t& elapsed);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  TRect GetBoundsRect() const override { return boundsRect_; }
  TRRect GetBounds() const override { return bounds_; }
  TRRect GetDrawBounds() const override { return drawBounds_; }
  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  bool InRect(const TRect& rect) const override;
  void SetResolution(std::int32_t dpi) override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Transform(const TAffineMatrix& matrix) override;
  void Zoom(TRPoint factors, TRPoint offset) override;
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;
  void Update() override;
  /// The members are freed with the group: they hear of it first.
  void BeforeDelete() override;
  void BeginTransfer(TPicture& target) override;
  void EndTransfer(std::int32_t count) override;
  bool ResolveTransfer(const TPicture& source, std::int32_t sourceCount, std::int32_t firstNewIndex) override;

  sys::TGUID GetLinkID() const override { return LinkID; }
  bool HoldsLinkKey(const sys::TGUID& key) const override;
  void ReplaceLinkKey(const sys::TGUID& from, const sys::TGUID& to) override;
  void RemoveLinkKey(const sys::TGUID& key) override;

  bool HasLinkID() const { return !LinkID.IsNull(); }
  bool SameLinkID(const sys::TGUID& id) const { return LinkID == id; }

  sys::TGUID LinkID;
  TColl<TGraphObject> Members{10, 10};

 private:
  /// Applies an operation to every member, joining the bounds as it goes.
  void ForEachMemberAndBound(const std::function<void(TGraphObject&)>& operation);
  void ReadOptionalParts(TBaseStream& stream);

  TRRect bounds_{0, 0, -1, -1};
  TRRect drawBounds_{0, 0, -1, -1};
  TRect boundsRect_{};
};

/// Calls the action for every object of the list, descending into groups (those that the filter passes,
/// every group when it is empty); groups themselves are never passed to the action.
void ForEachObjectDeep(const TColl<TGraphObject>& list, const std::function<void(TGraphObject&)>& action,
                       const std::function<bool(const TDrawGroup&)>& filter = {});

/// True when an object from the index to the end of the list (groups searched through) holds the key.
bool AnyObjectHoldsKeyFrom(const TColl<TGraphObject>& list, std::int32_t from, const sys::TGUID& key);

}  // namespace ventrolo
