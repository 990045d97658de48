/*
 * Wraps pugixml so that callers see only XmlDocument and XmlElement. The document owns the whole
 * tree, while an XmlElement is a light handle to one node and is usable only as long as that node
 * exists. Parse fills a document from text, CreateRoot starts a new one, and ToString writes it
 * out. Searches that find nothing return an empty element, which ends the loops that walk
 * children, siblings and parents.
 */
#include "engine/system/XmlDocument.h"
#include "engine/system/TextPosition.h"

#include <fmt/format.h>

#include <pugixml.hpp>
#include <vector>

namespace engine {
namespace {

constexpr const char* kNilAttribute = "xsi:nil";
constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kSchema = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kIndent = "  ";
// Whitespace is kept when it is all an element holds, so a text of spaces reads back as written; line ends are
// kept as they are, since the writer does not escape a carriage return inside a text.
constexpr unsigned kParseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

pugi::xml_node Node(void* node) {
  return pugi::xml_node(static_cast<pugi::xml_node_struct*>(node));
}

// A string_view must not be built from a null pointer, so null becomes an empty view.
std::string_view View(const pugi::char_t* text) {
  return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document document;
};

// --- XmlElement ---

std::string_view XmlElement::Name() const {
  return View(Node(node_).name());
}

std::string_view XmlElement::Text() const {
  // The view points into the document's memory, so it must not be kept past a change to this text
  // or the end of the document.
  return View(Node(node_).text().get());
}

bool XmlElement::IsNil() const {
  // Only the exact text "true" counts. A missing attribute reads as empty and so is not nil.
  return View(Node(node_).attribute(kNilAttribute).value()) == "true";
}

std::string_view XmlElement::Attribute(std::string_view name) const {
  // pugixml wants a zero-terminated name, which a string_view does not promise, hence the copy.
  return View(Node(node_).attribute(std::string(name).c_str()).value());
}

XmlElement XmlElement::FirstChild() const {
  for (pugi::xml_node child = Node(node_).first_child(); child; child = child.next_sibling()) {
    // Text is a node of its own between elements, so siblings are passed over until an element
    // turns up.
    if (child.type() == pugi::node_element) return XmlElement(child.internal_object());
  }
  return XmlElement();
}

XmlElement XmlElement::NextSibling() const {
  for (pugi::xml_node next = Node(node_).next_sibling(); next; next = next.next_sibling()) {
    if (next.type() == pugi::node_element) return XmlElement(next.internal_object());
  }
  return XmlElement();
}

XmlElement XmlElement::Child(std::string_view name) const {
  for (XmlElement child = FirstChild(); child; child = child.NextSibling()) {
    if (child.Name() == name) return child;
  }
  return XmlElement();
}

XmlElement XmlElement::Parent() const {
  pugi::xml_node parent = Node(node_).parent();
  // The parent of the root element is the document node, which is not an element. Returning an
  // empty element for it ends the upward walk in Path.
  if (!parent || parent.type() != pugi::node_element) return XmlElement();
  return XmlElement(parent.internal_object());
}

XmlElement XmlElement::Append(std::string_view name) {
  return XmlElement(Node(node_).append_child(std::string(name).c_str()).internal_object());
}

void XmlElement::SetText(std::string_view text) {
  Node(node_).text().set(std::string(text).c_str());
}

void XmlElement::SetNil() {
  // The xsi prefix is declared on the root by CreateRoot.
  SetAttribute(kNilAttribute, "true");
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value) {
  std::string key(name);
  pugi::xml_node node = Node(node_);
  pugi::xml_attribute attribute = node.attribute(key.c_str());
  // An existing attribute is reused, so setting a name twice replaces the value and does not write
  // a duplicate.
  if (!attribute) attribute = node.append_attribute(key.c_str());
  attribute.set_value(std::string(value).c_str());
}

// Walks up to the root collecting one step per element, then joins the steps in reverse. A step
// gets an index, counted from 0, only when its parent has several children of that name: the third
// ItemData under items in a root Bag gives Bag/items/ItemData[2], and a single one gives
// Bag/items/ItemData.
std::string XmlElement::Path() const {
  std::vector<std::string> steps;
  for (XmlElement at = *this; at; at = at.Parent()) {
    std::string step(at.Name());
    if (XmlElement parent = at.Parent()) {
      size_t index = 0;
      size_t same = 0;
      for (XmlElement sibling = parent.FirstChild(); sibling; sibling = sibling.NextSibling()) {
        if (sibling.Name() != at.Name()) continue;
        // same still holds the number of equally named siblings before this one, so it has to be
        // read before the increment.
        if (sibling == at) index = same;
        ++same;
      }
      if (same > 1) step += fmt::format("[{}]", index);
    }
    steps.push_back(std::move(step));
  }
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += *it;
  }
  return path;
}

// --- XmlDocument ---

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defaulted here and not in the class, because destroying the unique_ptr needs the complete Impl.
XmlDocument::~XmlDocument() = default;
// Only the pointer to Impl moves. The pugixml document stays where it is, so elements taken from
// it remain valid, and the moved-from object has no Impl left to use.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::Parse(std::string_view text) {
  XmlDocument document;
  pugi::xml_parse_result result =
      document.impl_->document.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  // A text with no element at all is a document without a root, not a fault.
  if (!result && result.status != pugi::status_no_document_element) {
    // pugixml reports a byte offset, which is turned into a line and column for the message.
    TextPosition at = TextPosition::Of(text, static_cast<size_t>(result.offset));
    throw XmlError(fmt::format("malformed XML at line {}, column {}: {}", at.line, at.column, result.description()));
  }
  return document;
}

XmlElement XmlDocument::Root() const {
  pugi::xml_node root = impl_->document.document_element();
  return root ? XmlElement(root.internal_object()) : XmlElement();
}

XmlElement XmlDocument::CreateRoot(std::string_view name) {
  auto& document = impl_->document;
  // Drops the whole previous tree, so elements obtained from this document before the call must
  // not be used afterwards.
  document.reset();
  // The declaration is appended before the root because XML allows it only at the very start.
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  XmlElement root(document.append_child(std::string(name).c_str()).internal_object());
  root.SetAttribute("xmlns:xsi", kSchemaInstance);
  root.SetAttribute("xmlns:xsd", kSchema);
  return root;
}

std::string XmlDocument::ToString() const {
  struct StringWriter : pugi::xml_writer {
    std::string text;
    // pugixml may deliver the output in several pieces, so each is appended.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  impl_->document.save(writer, kIndent, pugi::format_default, pugi::encoding_utf8);
  // A member of a local object is not moved on return by itself, so without std::move the whole
  // text would be copied.
  return std::move(writer.text);
}

}  // namespace engine
