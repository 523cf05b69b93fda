#pragma once

#include "nelvox/platform/automation/object.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nelvox {

/// A value for `$name` in an XPath expression. Names and ids go into a query only this way.
struct XPathVariable {
    std::string name;
    std::string value;
};

/// A handle to an element, which keeps its document alive; copies refer to the same element. A handle to
/// nothing is false, and reads like an element without name, attributes or children.
/// Comments and processing instructions are never seen.
class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const noexcept { return node_ != nullptr; }

    [[nodiscard]] std::string_view tagName() const;
    /// All the text inside, CDATA included, without the white space around it. Line ends are CR LF.
    [[nodiscard]] std::string text() const;
    /// The line of its file on which the element starts; 0 for a clone.
    [[nodiscard]] int line() const;

    [[nodiscard]] bool has(std::string_view name) const;
    /// Names and values, in document order.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> attributes() const;

    /// These answer nothing for an attribute that is absent or does not convert (see conversions.h).
    [[nodiscard]] std::optional<std::string> attribute(std::string_view name) const;
    [[nodiscard]] std::optional<double> number(std::string_view name) const;
    [[nodiscard]] std::optional<std::int32_t> integer(std::string_view name) const;
    [[nodiscard]] std::optional<std::int16_t> int16(std::string_view name) const;
    [[nodiscard]] std::optional<int> pixels(std::string_view name) const;
    [[nodiscard]] std::optional<bool> boolean(std::string_view name) const;

    /// These raise an error instead, which names the element and the attribute.
    [[nodiscard]] std::string requiredAttribute(std::string_view name) const;
    [[nodiscard]] std::int32_t requiredInteger(std::string_view name) const;
    [[nodiscard]] std::int16_t requiredInt16(std::string_view name) const;
    [[nodiscard]] int requiredPixels(std::string_view name) const;
    [[nodiscard]] bool requiredBoolean(std::string_view name) const;

    [[nodiscard]] std::vector<XmlElement> children() const;
    /// The first child with that tag, and with that `id` attribute if one is asked for. Case counts.
    [[nodiscard]] XmlElement child(std::string_view tag) const;
    [[nodiscard]] XmlElement childWithId(std::string_view tag, std::string_view id) const;
    /// The first element that the expression selects. Raises `InvalidArgument` if it is not valid XPath.
    [[nodiscard]] XmlElement selectSingleNode(std::string_view xPath,
                                              std::initializer_list<XPathVariable> variables = {}) const;

    /// These raise `ObjectRequired` on a handle to nothing. A clone is deep, and belongs to no document.
    [[nodiscard]] XmlElement cloneNode() const;
    void setAttribute(std::string_view name, std::string_view value);
    /// Replaces all the text inside. Child elements stay, so no handle ever dangles.
    void setText(std::string_view text);

private:
    friend class XmlDocument;
    struct Tree;
    struct Node;

    XmlElement(std::shared_ptr<Tree> tree, Node* node) : tree_(std::move(tree)), node_(node) {}
    [[nodiscard]] XmlElement select(Node* context, std::string_view xPath,
                                    std::initializer_list<XPathVariable> variables) const;

    std::shared_ptr<Tree> tree_;
    Node* node_ = nullptr;
};

struct XmlParseError {
    std::string reason;
    int line = 0; ///< 0 when the file could not be read at all.
};

class XmlDocument : public Object {
public:
    /// Deeper nesting is a parse error, so whoever walks a document may do so recursively.
    static constexpr int maxDepth = 256;

    /// Reads a UTF-8, UTF-16, ISO-8859-1 or Windows-1252 file; one that names no encoding and is not UTF-8
    /// is taken as Windows-1252. After a failure the document is empty and `parseError` says why.
    bool load(std::string_view path);
    /// The same for the bytes of such a file.
    bool loadXml(std::string_view bytes);

    [[nodiscard]] const std::optional<XmlParseError>& parseError() const { return parseError_; }
    [[nodiscard]] XmlElement documentElement() const { return root_; }

    /// As `XmlElement::selectSingleNode`, from the top of the document.
    [[nodiscard]] XmlElement selectSingleNode(std::string_view xPath,
                                              std::initializer_list<XPathVariable> variables = {}) const;

private:
    XmlElement root_;
    std::optional<XmlParseError> parseError_;
};

} // namespace nelvox
