#include "nelvox/platform/automation/conversions.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/private/xml_tree.h"
#include "nelvox/platform/system/xml.h"

namespace nelvox {

namespace {

/// For the parser, which would cut a text short at a NUL and so make it equal to another.
std::string withoutNuls(std::string_view text)
{
    std::string result;
    for (const char& byte : text)
        result += byte == '\0' ? "\uFFFD" : std::string_view(&byte, 1);
    return result;
}

pugi::xml_attribute findAttribute(pugi::xml_node element, std::string_view name)
{
    return element.find_attribute([&](pugi::xml_attribute attribute) { return attribute.name() == name; });
}

bool isElement(pugi::xml_node node, std::string_view tag)
{
    return node.type() == pugi::node_element && node.name() == tag;
}

void appendText(std::string& text, pugi::xml_node node)
{
    for (const char byte : std::string_view(node.value())) {
        if (byte == '\n' && !text.ends_with('\r'))
            text += '\r';
        text += byte;
    }
    for (const pugi::xml_node child : node)
        appendText(text, child);
}

void removeText(pugi::xml_node element)
{
    for (pugi::xml_node child = element.first_child(); child;) {
        const pugi::xml_node current = std::exchange(child, child.next_sibling());
        if (current.type() == pugi::node_element)
            removeText(current);
        else
            element.remove_child(current);
    }
}

template <typename T>
std::optional<T> converted(const std::optional<std::string>& text,
                           std::optional<T> (*parse)(std::string_view))
{
    return text ? parse(*text) : std::nullopt;
}

template <typename T>
T required(std::optional<T> value, const XmlElement& element, std::string_view name)
{
    if (value)
        return *std::move(value);
    // A handle to nothing has no name to give.
    if (!element)
        throw Error(ErrorCode::ObjectRequired,
                    "the element that would hold the attribute " + std::string(name));
    throw Error(element.has(name) ? ErrorCode::TypeMismatch : ErrorCode::InvalidUseOfNull,
                "attribute " + std::string(name) + " of <" + std::string(element.tagName()) + ">");
}

pugi::xml_node existing(pugi::xml_node element)
{
    if (!element)
        throw Error(ErrorCode::ObjectRequired, "XML element");
    return element;
}

pugi::xpath_node_set evaluate(pugi::xml_node context, std::string_view xPath,
                              std::initializer_list<XPathVariable> variables)
{
    pugi::xpath_variable_set bound;
    for (const auto& [name, value] : variables)
        bound.set(name.c_str(), withoutNuls(value).c_str());
    try {
        return context.select_nodes(withoutNuls(xPath).c_str(), &bound);
    } catch (const pugi::xpath_exception& error) {
        throw Error(ErrorCode::InvalidArgument, std::string(xPath) + " (" + error.what() + ")");
    }
}

} // namespace

std::string_view XmlElement::tagName() const
{
    return Node::open(node_).name();
}

std::string XmlElement::text() const
{
    std::string text;
    appendText(text, Node::open(node_));
    return std::string(trim(text, xmlWhiteSpace));
}

int XmlElement::line() const
{
    return node_ ? tree_->lineAt(Node::open(node_).offset_debug()) : 0;
}

bool XmlElement::has(std::string_view name) const
{
    return !findAttribute(Node::open(node_), name).empty();
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const pugi::xml_attribute attribute : Node::open(node_).attributes())
        all.emplace_back(attribute.name(), attribute.value());
    return all;
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const
{
    if (const pugi::xml_attribute found = findAttribute(Node::open(node_), name))
        return found.value();
    return std::nullopt;
}

std::optional<double> XmlElement::number(std::string_view name) const
{
    return converted(attribute(name), parseNumber);
}

std::optional<std::int32_t> XmlElement::integer(std::string_view name) const
{
    return converted(attribute(name), parseInteger);
}

std::optional<std::int16_t> XmlElement::int16(std::string_view name) const
{
    return converted(attribute(name), parseInt16);
}

std::optional<int> XmlElement::pixels(std::string_view name) const
{
    return converted(attribute(name), parsePixels);
}

std::optional<bool> XmlElement::boolean(std::string_view name) const
{
    return converted(attribute(name), parseBoolean);
}

std::string XmlElement::requiredAttribute(std::string_view name) const
{
    return required(attribute(name), *this, name);
}

std::int32_t XmlElement::requiredInteger(std::string_view name) const
{
    return required(integer(name), *this, name);
}

std::int16_t XmlElement::requiredInt16(std::string_view name) const
{
    return required(int16(name), *this, name);
}

int XmlElement::requiredPixels(std::string_view name) const
{
    return required(pixels(name), *this, name);
}

bool XmlElement::requiredBoolean(std::string_view name) const
{
    return required(boolean(name), *this, name);
}

std::vector<XmlElement> XmlElement::children() const
{
    std::vector<XmlElement> elements;
    for (const pugi::xml_node child : Node::open(node_)) {
        if (child.type() == pugi::node_element)
            elements.push_back({tree_, Node::from(child)});
    }
    return elements;
}

XmlElement XmlElement::child(std::string_view tag) const
{
    const auto matches = [&](pugi::xml_node node) { return isElement(node, tag); };
    return {tree_, Node::from(Node::open(node_).find_child(matches))};
}

XmlElement XmlElement::childWithId(std::string_view tag, std::string_view id) const
{
    const auto matches = [&](pugi::xml_node node) {
        const pugi::xml_attribute itsId = node.attribute("id");
        return isElement(node, tag) && !itsId.empty() && itsId.value() == id;
    };
    return {tree_, Node::from(Node::open(node_).find_child(matches))};
}

XmlElement XmlElement::selectSingleNode(std::string_view xPath,
                                        std::initializer_list<XPathVariable> variables) const
{
    return select(node_, xPath, variables);
}

XmlElement XmlElement::select(Node* context, std::string_view xPath,
                              std::initializer_list<XPathVariable> variables) const
{
    pugi::xpath_node_set selected = evaluate(Node::open(context), xPath, variables);
    selected.sort();
    for (const pugi::xpath_node& item : selected) {
        if (item.node().type() == pugi::node_element)
            return {tree_, Node::from(item.node())};
    }
    return {};
}

XmlElement XmlElement::cloneNode() const
{
    const auto tree = std::make_shared<Tree>();
    return {tree, Node::from(tree->document.append_copy(existing(Node::open(node_))))};
}

void XmlElement::setAttribute(std::string_view name, std::string_view value)
{
    pugi::xml_node element = existing(Node::open(node_));
    pugi::xml_attribute attribute = findAttribute(element, name);
    if (!attribute)
        attribute = element.append_attribute(withoutNuls(name).c_str());
    attribute.set_value(withoutNuls(value).c_str());
}

void XmlElement::setText(std::string_view text)
{
    pugi::xml_node element = existing(Node::open(node_));
    const std::string value = withoutNuls(text);
    removeText(element);
    element.prepend_child(pugi::node_pcdata).set_value(value.c_str());
}

} // namespace nelvox
