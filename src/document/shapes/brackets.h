// Brackets on a page. A pair (kind 9) of curly, square or round brackets stands around a rectangular
// region, or one bracket of such a pair. A single bracket (kind 12) lies along a line segment, the spine;
// it carries a link identifier that ties it to atoms of drawn molecules on the same picture and to its
// partner brackets, and up to two short labels beyond its ends. Every bracket outline is a closed area
// filled in the pen's colour, so that its thickness can vary along the stroke.
//
// Stored after the frame's payload: the bracket width (single) and the side (byte); a single bracket adds
// its 16-byte link identifier and the two labels (16-bit length strings).
#pragma once

#include <string>

#include "document/shapes/draw_frame.h"

namespace ventrolo {

/// The forms of brackets. The values are stored in files; 4 to 6 are the forms of callouts.
enum TBracketForm : std::uint8_t {
  kBracketNone = 0,
  kBracketCurly = 1,
  kBracketSquare = 2,
  kBracketRound = 3,
  kBracketCurlyOne = 7,
  kBracketSquareOne = 8,
  kBracketRoundOne = 9,
};

/// The defining shape of a bracket: the frame's corners 0, 1, 2 and, for single brackets, 3.
inline constexpr std::int32_t kBracketShapeVertices = 4;

class TDrawBrackets : public TDrawFrame {
 public:
  /// With an owner, the pen and brush are both required; the fill becomes solid in the pen's colour.
  TDrawBrackets(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush);
  TDrawBrackets(const TDrawBrackets& source, TPicture* owner);
  /// A defining shape of fewer than four vertices raises EFail.
  TDrawBrackets(TBaseStream& stream, TPicture* owner);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void SetResolution(std::int32_t dpi) override;
  /// A new pen also changes the stroke's thickness.
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  void RebuildOutline() override;
  /// The outline is filled only: the pen draws the thinnest line.
  void SetupPort(TGraphPort& port) override;
  std::unique_ptr<TGraphObject> ConvertToShapes(TPicture& owner) const override;

  /// Two millimetres, or four pen widths when that is more.
  void CalcBracketWidth(std::int32_t resolution);
  bool IsOneSided() const;
  /// Places the pair around a content rectangle.
  void SetEnclosedRect(const TRRect& rect);
  void SetFrameRect(const TRRect& rect);

  /// The width of one bracket before the object's scale applies.
  float BracketWidth = 0;
  /// For one-sided forms: the bracket at the frame's start edge, else the one at the opposite edge.
  bool FirstSide = false;

 protected:
  void BuildBrackets();
};

class TDrawOneBracket : public TDrawBrackets {
 public:
  TDrawOneBracket(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush, bool side);
  /// With the null identifier a new one is made.
  TDrawOneBracket(std::uint8_t form, TPicture* owner, const TPenStyle* pen, const TBrushStyle* brush, bool side,
                  const sys::TGUID& id);
  TDrawOneBracket(const TDrawOneBracket& source, TPicture* owner);
  TDrawOneBracket(TBaseStream& stream, TPicture* owner);

  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  void BeginTransfer(TPicture& target) override;
  void EndTransfer(std::int32_t count) override;
  bool ResolveTransfer(const TPicture& source, std::int32_t sourceCount, std::int32_t firstNewIndex) override;
  /// When no partner stays in the picture, the atoms forget the identifier.
  void BeforeDelete() override;
  sys::TGUID GetLinkID() const override { return LinkID; }
  void RebuildOutline() override;

  /// The spine from b to a; a one-sided bracket on its first side opens away from it.
  void SetFromTwoPoints(TRPoint a, TRPoint b);
  void SetUpperLabel(const std::string& text);
  void SetLowerLabel(const std::string& text);
  bool HasLinkID() const { return !LinkID.IsNull(); }
  bool SameLinkID(const sys::TGUID& id) const { return LinkID == id; }
  /// True when an object of the list (groups searched through) uses this identifier.
  bool IsReferenced(const TColl<TGraphObject>& list) const;

  sys::TGUID LinkID;
  sys::TGUID SavedLinkID;
  std::string UpperLabel;
  std::string LowerLabel;
  TRect UpperLabelRect{};
  TRect LowerLabelRect{};
  bool TransferPending = false;

 private:
  /// Where a label goes; false when it is not shown.
  bool CalcLabelRect(TRect& rect, bool upper);
  void DrawLabel(TGraphPort& port, const TRect& rect, const std::string& text) const;
};

}  // namespace ventrolo
