#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/private/xml_encoding.h"
#include "nelvox/platform/system/private/xml_tree.h"
#include "nelvox/platform/system/xml.h"

namespace nelvox {

namespace {

// A blank between two comments is part of the text. Only in a fragment does the parser keep the text
// outside the root element, which we want to refuse.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_fragment;

struct Flaw {
    std::string reason;
    std::ptrdiff_t offset = 0;
};

std::vector<std::ptrdiff_t> lineStartsOf(const std::string& text)
{
    std::vector<std::ptrdiff_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && text[at + 1] != '\n'))
            starts.push_back(static_cast<std::ptrdiff_t>(at) + 1);
    }
    return starts;
}

/// Finds what the parser lets pass although it is no document.
class FlawFinder : public pugi::xml_tree_walker {
public:
    explicit FlawFinder(std::string_view source) : source_(source) {}

    std::optional<Flaw> flaw;

    bool for_each(pugi::xml_node& node) override
    {
        if (const char* reason = objectionTo(node)) {
            const std::size_t start = source_.find_first_not_of(xmlWhiteSpace, node.offset_debug());
            flaw = Flaw{reason, static_cast<std::ptrdiff_t>(std::min(start, source_.size()))};
        }
        return !flaw;
    }

private:
    [[nodiscard]] const char* objectionTo(pugi::xml_node node)
    {
        if (node.type() != pugi::node_element) {
            const bool stray = depth() == 0 && !trim(node.value(), xmlWhiteSpace).empty();
            return stray ? "Text outside the root element" : nullptr;
        }
        if (depth() == 0 && std::exchange(hasRoot_, true))
            return "More than one root element";
        return depth() >= XmlDocument::maxDepth ? "Elements are nested too deeply" : nullptr;
    }

    std::string_view source_;
    bool hasRoot_ = false;
};

std::optional<Flaw> parse(pugi::xml_document& document, const DecodedXml& source)
{
    const std::string& text = source.text;
    if (!source.problem.empty())
        return Flaw{source.problem, std::ssize(text)};

    // With its terminator, or the parser overlooks the last character.
    const auto result =
        document.load_buffer(text.c_str(), text.size() + 1, parseOptions, pugi::encoding_utf8);
    if (!result)
        return Flaw{result.description(), result.offset};

    FlawFinder finder(text);
    document.traverse(finder);
    if (!finder.flaw && !document.document_element())
        return Flaw{"No root element", std::ssize(text)};
    return finder.flaw;
}

} // namespace

bool XmlDocument::load(std::string_view path)
{
    try {
        return loadXml(readFile(path));
    } catch (const Error& error) {
        root_ = {};
        parseError_ = XmlParseError{error.description()};
        return false;
    }
}

bool XmlDocument::loadXml(std::string_view bytes)
{
    const DecodedXml source = decodeXml(bytes);
    const auto tree = std::make_shared<XmlElement::Tree>();
    tree->lineStarts = lineStartsOf(source.text);

    if (const auto flaw = parse(tree->document, source)) {
        root_ = {};
        parseError_ = XmlParseError{flaw->reason, tree->lineAt(flaw->offset)};
        return false;
    }
    root_ = {tree, XmlElement::Node::from(tree->document.document_element())};
    parseError_.reset();
    return true;
}

XmlElement XmlDocument::selectSingleNode(std::string_view xPath,
                                         std::initializer_list<XPathVariable> variables) const
{
    using Node = XmlElement::Node;
    return root_.select(Node::from(Node::open(root_.node_).root()), xPath, variables);
}

} // namespace nelvox
