// The templates of the template tools, kept as molfiles among the program's resources: benzene and the
// saturated rings of three to eight atoms. The first atom of a template is its anchor atom and its first bond
// the anchor bond with which it is laid onto a bond of the page.
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace ventrolo {

class TEdMol;
class TPicture;

/// The resource type of the templates.
inline constexpr std::string_view kTemplateResourceType = "TEMPLATE";
/// The templates the program has, by resource name.
inline constexpr std::array<std::string_view, 7> kTemplateNames{"BENZENE", "RING3", "RING4", "RING5",
                                                                "RING6",   "RING7", "RING8"};

/// The template as a drawn molecule on the picture (not inserted), at the standard bond length, with its
/// anchors as the molecule's first atom and bond; null for a name the program has no template of.
std::unique_ptr<TEdMol> LoadTemplate(std::string_view name, TPicture& picture);

}  // namespace ventrolo
