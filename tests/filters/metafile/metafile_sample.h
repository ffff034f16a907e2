// The page that the metafile tests draw: a structure, a caption, a plain line, an arrow, a filled rectangle,
// a filled ellipse, a filled triangle, a
// rounded rectangle and an arc.
#pragma once

#include <map>
#include <memory>

namespace ventrolo {
class TGraphDocument;
class TPicture;
}  // namespace ventrolo

namespace ventrolo::test {

std::unique_ptr<TGraphDocument> SampleDocument();
/// How many objects of each kind the picture holds, group members and molecules' parts not counted.
std::map<std::uint8_t, int> KindCounts(const TPicture& picture);

}  // namespace ventrolo::test
