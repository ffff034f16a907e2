#include "filters/reaction/reaction_file.h"

#include "base/exceptions.h"
#include "base/resource_messages.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/text_file.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/styles/arrow_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "edmol/bridge/import_resize.h"
#include "edmol/bridge/linked_objects.h"
#include "edmol/bridge/molfile_reader.h"
#include "edmol/bridge/molfile_writer.h"
#include "edmol/bridge/picture_molecules.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/framework/import_text.h"
#include "filters/reaction/reaction_scheme.h"
#include "ports/port/attribute_records.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kPictureResolution = 300;
constexpr std::int32_t kPlusFrame = 100;
/// The plus sign is set in 14 points (the size is in half-points).
constexpr std::int32_t kPlusFontSize = 28;
constexpr std::string_view kPlusFace = "Arial";
/// The arrow's head, in points.
constexpr std::int32_t kArrowHeadLength = 9;
constexpr std::int32_t kArrowHeadWidth = 3;
constexpr int kDefaultArrowKind = 1;

struct THeadChange {
  std::uint8_t end;
  std::optional<std::uint8_t> start;
  std::optional<std::uint8_t> start2;
  std::optional<std::int32_t> doubleGap;
};

constexpr std::uint8_t kFull = kHeadFull;
constexpr std::uint8_t kFullFilled = kHeadFull | kHeadFilled;
constexpr std::uint8_t kSpan = kHeadSpanning;
constexpr std::uint8_t kSpanFilled = kHeadSpanning | kHeadFilled;
constexpr std::uint8_t kHalf = kHeadHalf;
constexpr std::uint8_t kHalfFilled = kHeadHalf | kHeadFilled;
constexpr std::uint8_t kHalfOther = kHeadHalfOther;
constexpr std::uint8_t kHalfOtherFilled = kHeadHalfOther | kHeadFilled;

/// The heads of the twelve arrow kinds: single, both ends, and the half heads of an equilibrium.
const std::array<THeadChange, 12> kArrowKinds = {{
    {kFull, {}, {}, 0},
    {kFullFilled, {}, {}, 0},
    {kSpan, {}, {}, {}},
    {kSpanFilled, {}, {}, {}},
    {kFull, kFull, {}, 0},
    {kFullFilled, kFullFilled, {}, 0},
    {kSpan, kSpan, {}, {}},
    {kSpanFilled, kSpanFilled, {}, {}},
    {kFull, {}, kFull, {}},
    {kFullFilled, {}, kFullFilled, {}},
    {kHalf, {}, kHalfOther, {}},
    {kHalfFilled, {}, kHalfOtherFilled, {}},
}};

TArrowHeads DefaultReactionHeads() {
  TArrowHeads heads;
  heads.EndHead = kFullFilled;
  heads.HeadLength = kArrowHeadLength;
  heads.HeadWidth = kArrowHeadWidth;
  return heads;
}

TGrFontInfo PlusFont() {
  TGrFontInfo font;
  font.Size = kPlusFontSize;
  font.Name = std::string(kPlusFace);
  return font;
}

/// The objects that move together in the row: a structure with the objects it brought (the brackets of
/// its polymer units), a plus sign, the arrow.
using TRowGroups = std::vector<std::vector<TGraphObject*>>;

/// The bounds of a group; a straight arrow has bounds of no height, and they still count.
TRect GroupBounds(const std::vector<TGraphObject*>& group) {
  TRect bounds = group.front()->GetBoundsRect();
  for (std::size_t k = 1; k < group.size(); ++k) {
    const TRect b = group[k]->GetBoundsRect();
    bounds = {std::min(bounds.Left, b.Left), std::min(bounds.Top, b.Top), std::max(bounds.Right, b.Right),
              std::max(bounds.Bottom, b.Bottom)};
  }
  return bounds;
}

/// The width of the agents set side by side, one gap apart.
float AgentRowWidth(const TRowGroups& agents) {
  float width = 0;
  for (std::size_t i = 0; i < agents.size(); ++i) {
    const TRect b = GroupBounds(agents[i]);
    width += static_cast<float>(b.Right - b.Left) + (i > 0 ? kReactionRowGap : 0.0f);
  }
  return width;
}

/// The arrow grows, from its tail, until the agents fit over it with a gap at either end.
void StretchArrowOverAgents(TGraphObject& arrow, const TRowGroups& agents) {
  const float needed = AgentRowWidth(agents) + 2 * kReactionRowGap;
  const TRect b = arrow.GetBoundsRect();
  const auto length = static_cast<float>(b.Right - b.Left);
  if (agents.empty() || length <= 0 || needed <= length) return;
  const float factor = needed / length;
  arrow.Scale({factor, 1}, {static_cast<float>(b.Left) * (1 - factor), 0});
}

/// The agents side by side, centred over the arrow, one gap above its line.
void PlaceAgentsOverArrow(const TRowGroups& agents, const TGraphObject& arrow) {
  if (agents.empty()) return;
  const TRect line = arrow.GetBoundsRect();
  float left = (static_cast<float>(line.Left + line.Right) - AgentRowWidth(agents)) / 2.0f;
  const float bottom = static_cast<float>(line.Top) - kReactionRowGap;
  for (const auto& group : agents) {
    const TRect b = GroupBounds(group);
    MoveObjects(group, left - static_cast<float>(b.Left), bottom - static_cast<float>(b.Bottom));
    left += static_cast<float>(b.Right - b.Left) + kReactionRowGap;
  }
}

/// Each group stands one gap right of the one before, centred on the first one's middle line, and the
/// agents over the arrow; then the whole moves so that its top left corner is at (x, y).
void LayoutReactionRow(TPicture& picture, const TRowGroups& groups, const TRowGroups& agents, TGraphObject* arrow,
                       std::int32_t x, std::int32_t y) {
  if (groups.empty()) return;
  if (arrow) StretchArrowOverAgents(*arrow, agents);
  const TRect first = GroupBounds(groups.front());
  const float middle = (first.Top + first.Bottom) / 2.0f;
  float right = static_cast<float>(first.Right);
  for (std::size_t i = 1; i < groups.size(); ++i) {
    const TRect b = GroupBounds(groups[i]);
    const float dx = right - static_cast<float>(b.Left) + kReactionRowGap;
    MoveObjects(groups[i], dx, middle - (b.Top + b.Bottom) / 2.0f);
    right = static_cast<float>(b.Right) + dx;
  }
  if (arrow) PlaceAgentsOverArrow(agents, *arrow);
  const TRect all = picture.GetBoundsRect();
  for (int i = 0; i < picture.ObjectCount(); ++i)
    picture.Objects().At(i)->Move(static_cast<float>(x - all.Left), static_cast<float>(y - all.Top));
}

/// Inserts one object at the end of the picture as a group of its own.
void InsertSingle(TPicture& picture, std::unique_ptr<TGraphObject> object, TRowGroups& groups) {
  if (TGraphObject* inserted = picture.Insert(std::move(object))) groups.push_back({inserted});
}

/// The structures of the records, each a group; with plus signs between them as groups of their own.
bool InsertMolecules(TPicture& picture, const std::vector<std::unique_ptr<TMolFile>>& records, TRowGroups& groups,
                     bool withPlus = true) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0 && withPlus) InsertSingle(picture, MakePlus(picture, {0, 0}), groups);
    std::unique_ptr<TEdMol> mol = ReadEdMolFromMolFile(*records[i], picture, false);
    if (!mol) return false;
    const int before = picture.ObjectCount();
    mol.release()->InsertIntoPicture(picture, -1);
    std::vector<TGraphObject*>& group = groups.emplace_back();
    for (int k = before; k < picture.ObjectCount(); ++k) group.push_back(picture.Objects().At(k));
  }
  return true;
}

}  // namespace

std::unique_ptr<TDrawText> MakePlus(TPicture& picture, TRPoint position) {
  const TRRect frame{position.X, position.Y, position.X + kPlusFrame, position.Y + kPlusFrame};
  std::unique_ptr<TDrawText> plus = CreateTextObjectFromString(picture, "+", frame, PlusFont(), false, nullptr);
  if (!plus) return nullptr;
  const TRRect drawn = plus->GetDrawBounds();
  plus->Move(-(drawn.Right - drawn.Left) / 2, -(drawn.Bottom - drawn.Top) / 2);
  return plus;
}

std::unique_ptr<TDrawLine> MakeArrowLine(TPicture& picture, TRPoint start, const TRPoint* end, int kind) {
  TArrowHeads heads = DefaultReactionHeads();
  if (kind >= 0 && kind < static_cast<int>(kArrowKinds.size())) {
    const THeadChange& change = kArrowKinds[static_cast<std::size_t>(kind)];
    heads.EndHead = change.end;
    if (change.start) heads.StartHead = *change.start;
    if (change.start2) heads.StartHead2 = *change.start2;
    if (change.doubleGap) heads.Double = *change.doubleGap;
  }
  const TArrowStyle arrow(heads, picture.Resolution());
  const TPenStyle pen(DefaultPenInfo());
  const TRPoint to = end ? *end : TRPoint{start.X + kReactionArrowLength, start.Y};
  try {
    return std::make_unique<TDrawLine>(&picture, start.X, start.Y, to.X, to.Y, &pen, &arrow);
  } catch (const EFail&) {
    return nullptr;
  }
}

std::unique_ptr<TPicture> BuildReactionPicture(const TRXNFile& reaction, std::int32_t x, std::int32_t y,
                                               bool askResize) {
  auto picture = std::make_unique<TPicture>(nullptr, kPictureResolution);
  TRowGroups groups;
  if (!InsertMolecules(*picture, reaction.Reactants, groups)) return nullptr;
  const std::size_t arrowGroup = groups.size();
  InsertSingle(*picture, MakeArrowLine(*picture, {0, 0}, nullptr, kDefaultArrowKind), groups);
  TGraphObject* arrow = groups.size() > arrowGroup ? groups[arrowGroup].front() : nullptr;
  if (!InsertMolecules(*picture, reaction.Products, groups)) return nullptr;
  TRowGroups agents;
  if (!InsertMolecules(*picture, reaction.Agents, agents, false)) return nullptr;
  ResizeOnImport(*picture, true, askResize);
  LayoutReactionRow(*picture, groups, agents, arrow, x, y);
  // A record of several disconnected parts (a salt, a product with its by-product) lies in the row as one
  // piece and becomes one structure per part.
  SplitMoleculesIntoFragments(*picture);
  return picture;
}

std::unique_ptr<TPicture> ReadReactionFile(const std::filesystem::path& fileName, std::int32_t x, std::int32_t y,
                                           bool showErrors) {
  std::unique_ptr<TPicture> picture;
  std::unique_ptr<TTextFile> in = TTextFile::OpenRead(fileName);
  if (in->IOResult() == TextIOResult::Ok) {
    try {
      const std::unique_ptr<TRXNFile> reaction = TRXNFile::Read(*in, nullptr);
      if (reaction) picture = BuildReactionPicture(*reaction, x, y, showErrors);
    } catch (const EQORException&) {
      picture.reset();
    }
  }
  if (!picture && showErrors) ShowFileReadError(fileName.string());
  return picture;
}

bool WriteReactionFile(const TReactionScheme& scheme, TPicture& picture, TTextFile& file, bool v3000) {
  TRXNFile reaction;
  reaction.V3000 = v3000;
  const TMolfileBuildOptions options{.renumber = true, .v3000 = v3000};
  for (const auto& [mols, list] :
       {std::pair{&scheme.Reactants, &reaction.Reactants}, std::pair{&scheme.Products, &reaction.Products},
        std::pair{&scheme.Agents, &reaction.Agents}}) {
    for (const TEdMol* mol : *mols) {
      std::unique_ptr<TMolFile> record = BuildMolfileFromEdMol(*mol, picture, options);
      if (!record) return false;
      list->push_back(std::move(record));
    }
  }
  reaction.Write(file);
  return file.IOResult() == TextIOResult::Ok;
}

}  // namespace ventrolo
