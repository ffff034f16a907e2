// A small XML document tree: elements with attributes and child elements, read from and written to XML
// text. Names and values are code page 1252, as all document text is; the XML text is UTF-8, and its
// declaration names the version only. Character data between elements is not kept.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ventrolo::sys {

class XmlElement {
 public:
  explicit XmlElement(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  /// The attribute's value, or fallback when the element has none of that name.
  std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
  bool HasAttribute(std::string_view name) const;
  /// Sets the value; a new attribute goes behind the others.
  void SetAttribute(std::string_view name, std::string_view value);
  const std::vector<std::pair<std::string, std::string>>& Attributes() const { return attributes_; }

  XmlElement& AppendChild(std::string name);
  const std::vector<std::unique_ptr<XmlElement>>& Children() const { return children_; }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<std::unique_ptr<XmlElement>> children_;
};

/// Elements nested deeper than this make a text unreadable.
inline constexpr int kMaxXmlDepth = 256;

/// The root element of an XML text; nothing (and the reason in error) when the text is not well-formed.
std::optional<XmlElement> ParseXml(std::string_view text, std::string* error = nullptr);
/// The XML text of a tree, indented by two blanks a level.
std::string WriteXml(const XmlElement& root);

}  // namespace ventrolo::sys
