// An XML document as a tree of elements: what the record reader and writer (XmlRecord.h) work on, and a
// plain view for code that reads XML by hand. Parse errors name the line and column; XmlElement::Path names
// an element for errors found later.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A view of one element; it stays valid while its document lives. An empty view tests false.
class XmlElement {
 public:
  XmlElement() = default;
  explicit operator bool() const { return node_ != nullptr; }

  std::string_view Name() const;
  /// The element's character data, unchanged (not trimmed); empty for an element without any.
  std::string_view Text() const;
  /// Carries the schema-instance nil attribute set to true.
  bool IsNil() const;
  /// The value of an attribute; empty when there is none.
  std::string_view Attribute(std::string_view name) const;

  XmlElement FirstChild() const;
  XmlElement NextSibling() const;
  /// The first child element of that name, or an empty view.
  XmlElement Child(std::string_view name) const;
  XmlElement Parent() const;

  XmlElement Append(std::string_view name);
  void SetText(std::string_view text);
  void SetNil();
  void SetAttribute(std::string_view name, std::string_view value);

  /// The element's place from the root, such as PlayerData/bagList/ItemData[2]/num (entries counted from 0
  /// among siblings of the same name).
  std::string Path() const;

  bool operator==(const XmlElement& other) const { return node_ == other.node_; }

 private:
  friend class XmlDocument;
  explicit XmlElement(void* node) : node_(node) {}
  void* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  /// Throws XmlError naming the line and column of the first fault. A text without any element gives a
  /// document without a root.
  static XmlDocument Parse(std::string_view text);

  /// The root element; an empty view for a document that has none.
  XmlElement Root() const;
  /// Makes the root element, declaring the schema and schema-instance namespaces on it.
  XmlElement CreateRoot(std::string_view name);
  /// The document with its XML declaration, indented by two spaces.
  std::string ToString() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
