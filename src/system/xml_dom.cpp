#include "system/xml_dom.h"

#include <fmt/format.h>

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "system/code_page.h"

namespace ventrolo::sys {

namespace {

QString ToQ(std::string_view text) {
  const std::u16string wide = Cp1252ToUtf16(text);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

std::string FromQ(QStringView text) {
  return Utf16ToCp1252(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

void WriteElement(QXmlStreamWriter& writer, const XmlElement& element) {
  writer.writeStartElement(ToQ(element.Name()));
  for (const auto& [name, value] : element.Attributes()) writer.writeAttribute(ToQ(name), ToQ(value));
  for (const auto& child : element.Children()) WriteElement(writer, *child);
  writer.writeEndElement();
}

}  // namespace

std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
  for (const auto& [own, value] : attributes_) {
    if (own == name) return value;
  }
  return std::string(fallback);
}

bool XmlElement::HasAttribute(std::string_view name) const {
  for (const auto& entry : attributes_) {
    if (entry.first == name) return true;
  }
  return false;
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
  for (auto& [own, old] : attributes_) {
    if (own == name) {
      old = value;
      return;
    }
  }
  attributes_.emplace_back(name, value);
}

XmlElement& XmlElement::AppendChild(std::string name) {
  children_.push_back(std::make_unique<XmlElement>(std::move(name)));
  return *children_.back();
}

std::optional<XmlElement> ParseXml(std::string_view text, std::string* error) {
  QXmlStreamReader reader(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  std::optional<XmlElement> root;
  std::vector<XmlElement*> open;
  while (!reader.atEnd()) {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (std::ssize(open) >= kMaxXmlDepth) {
        reader.raiseError(QStringLiteral("elements nested more than %1 deep").arg(kMaxXmlDepth));
        break;
      }
      XmlElement* element = nullptr;
      if (open.empty()) {
        root.emplace(FromQ(reader.qualifiedName()));
        element = &*root;
      } else {
        element = &open.back()->AppendChild(FromQ(reader.qualifiedName()));
      }
      for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        element->SetAttribute(FromQ(attribute.qualifiedName()), FromQ(attribute.value()));
      }
      open.push_back(element);
    } else if (token == QXmlStreamReader::EndElement) {
      open.pop_back();
    }
  }
  if (reader.hasError() || !root) {
    if (error) {
      *error = reader.hasError() ? fmt::format("line {}: {}", reader.lineNumber(), FromQ(reader.errorString()))
                                 : std::string("the text holds no element");
    }
    return std::nullopt;
  }
  return root;
}

std::string WriteXml(const XmlElement& root) {
  QByteArray bytes;
  {
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    WriteElement(writer, root);
  }
  return "<?xml version=\"1.0\"?>\n" + std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())) + "\n";
}

}  // namespace ventrolo::sys
