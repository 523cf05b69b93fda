#include "nelvox/platform/system/xml.h"
#include "support/failure.h"

#include <gtest/gtest.h>

#include <bit>

namespace nelvox::test {
namespace {

using namespace std::literals;

XmlElement rootOf(std::string_view bytes)
{
    XmlDocument document;
    EXPECT_TRUE(document.loadXml(bytes)) << document.parseError().value_or(XmlParseError()).reason;
    return document.documentElement();
}

std::string utf16(std::u16string_view text, std::endian order = std::endian::little)
{
    std::string bytes;
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit);
        bytes += order == std::endian::big ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

std::string nested(int depth)
{
    std::string opening;
    std::string closing;
    for (int level = 0; level < depth; ++level) {
        opening += "<a>";
        closing += "</a>";
    }
    return opening + "core" + closing;
}

TEST(Xml, EveryEncodingGivesTheSameTextOnTheSameLine)
{
    const std::string files[] = {
        "<a>\n<b>é€😀</b></a>",
        "\uFEFF<?xml version='1.0' encoding='UTF-8'?><a>\r\n<b>é€😀</b></a>",
        "<?xml version='1.0' encoding = \"Windows-1252\"?><a>\r<b>\xE9\x80&#x1F600;</b></a>",
        "<?xml version='1.0' encoding='ISO-8859-1'?>\n<a><b>\xE9&#8364;&#x1F600;</b></a>",
        "<a>\n<b>\xE9\x80&#x1F600;</b></a>",
        utf16(u"\uFEFF<a>\r\n<b>é€😀</b></a>"),
        utf16(u"<?xml version='1.0' encoding='UTF-16'?><a>\n<b>é€😀</b></a>", std::endian::big),
    };
    for (const std::string& file : files) {
        const XmlElement element = rootOf(file).child("b");
        EXPECT_EQ(element.text(), "é€😀") << testing::PrintToString(file);
        EXPECT_EQ(element.line(), 2) << testing::PrintToString(file);
    }
}

TEST(Xml, WhatIsNoDocumentIsRefusedWithAReasonAndALine)
{
    const std::pair<std::string, int> cases[] = {
        {"", 1},
        {"<!-- only -->\n", 2},
        {"<a/>\n<b/>", 2},
        {"<a/>\n\nx", 3},
        {"words\n<a/>", 1},
        {"<a>\n<b>\n</a>\n\n", 3},
        {"<a>\n<b x='1", 2},
        {"<a/>\n\0<b/>"s, 2},
        {"<?xml version='1.0' encoding='utf-8'?>\n<a>\xE9</a>\n", 2},
        {"<?xml version='1.0' encoding='koi8-r'?><a/>", 1},
        {"<?xml version='1.0' encoding='iso-8859-1'?><a>" + std::string(40, '\xE9') + "\n</b>\n\n\n", 2},
        {utf16(u"\uFEFF<a>中中中中中中中中\n\n</b>\n\n\n"), 3},
        {utf16(u"\uFEFF<a>\n\xD800</a>"), 2},
        {nested(100'000), 1},
    };
    for (const auto& [file, line] : cases) {
        SCOPED_TRACE(testing::PrintToString(file.substr(0, 60)));
        XmlDocument document;
        document.loadXml("<earlier/>");
        EXPECT_FALSE(document.loadXml(file));
        EXPECT_NE(document.parseError().value_or(XmlParseError()).reason, "");
        EXPECT_EQ(document.parseError().value_or(XmlParseError()).line, line);
        EXPECT_FALSE(document.selectSingleNode("/*"));
    }
}

TEST(Xml, TheDeepestDocumentCanBeReadClonedAndSearched)
{
    EXPECT_EQ(rootOf(nested(XmlDocument::maxDepth)).cloneNode().selectSingleNode("//a[not(a)]").text(),
              "core");
}

TEST(Xml, CommentsNeitherEndAWalkNorSplitAText)
{
    const XmlElement root = rootOf("<!-- x --><a><b/><!-- x --><?pi x?><c>\n one<!-- x --> <!-- x -->two\n"
                                   "<![CDATA[<3>]]>&#13;&#10;<i>four</i> </c></a>");

    ASSERT_EQ(root.children().size(), 2);
    EXPECT_EQ(root.children()[1].text(), "one two\r\n<3>\r\nfour");
    EXPECT_EQ(root.selectSingleNode("node()[2]").tagName(), "c");
}

TEST(Xml, ABoundValueIsOnlyEverCompared)
{
    XmlDocument document;
    document.loadXml(R"(<a><t n="1" id="x"/><t n="2" id="it's &quot;so&quot;"/><t n="3"/></a>)");
    const auto find = [&](const std::string& id) {
        return document.selectSingleNode("a/t[@id=$id]", {{"id", id}}).integer("n");
    };

    EXPECT_EQ(find("it's \"so\""), 2);
    for (const std::string& id : {"' or '1'='1"s, "x\0y"s, "X"s, ""s}) {
        EXPECT_EQ(find(id), std::nullopt) << id;
        EXPECT_FALSE(document.documentElement().childWithId("t", id)) << id;
    }
    for (const std::string& invalid : {"a["s, "count(a)"s, "a[@id=$unbound]"s, std::string(100'000, '(')})
        EXPECT_EQ(failureOf([&] { return document.selectSingleNode(invalid); }), ErrorCode::InvalidArgument);
}

TEST(Xml, ChangesShowThroughEveryHandleButNotInAClone)
{
    XmlElement root = rootOf("<a x='1'>old<b>er</b></a>");
    const XmlElement child = root.child("b");
    const XmlElement clone = root.cloneNode();

    root.setAttribute("x", "2");
    root.setText("new");

    EXPECT_EQ(child.selectSingleNode("..").integer("x"), 2);
    EXPECT_EQ(root.text(), "new");
    EXPECT_EQ(clone.integer("x"), 1);
    EXPECT_EQ(clone.text(), "older");
    EXPECT_EQ(clone.line(), 0);
}

TEST(Xml, AMissingElementReadsAsEmptyAndARequiredAttributeSaysWhatIsWrong)
{
    const XmlElement root = rootOf("<a wide='40000' word='x'/>");
    XmlElement missing = root.child("b").child("c");

    EXPECT_EQ(missing.text(), "");
    EXPECT_FALSE(missing.selectSingleNode("//a"));
    EXPECT_EQ(failureOf([&] { missing.setText("x"); }), ErrorCode::ObjectRequired);
    EXPECT_EQ(root.int16("wide"), std::nullopt);
    EXPECT_EQ(failureOf([&] { return root.requiredPixels("word"); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(failureOf([&] { return root.requiredPixels("absent"); }), ErrorCode::InvalidUseOfNull);
}

TEST(Xml, ARequiredAttributeNamesItsElementOrSaysThatThereIsNone)
{
    const XmlElement root = rootOf("<a/>");
    const auto description = [](const XmlElement& element) {
        try {
            static_cast<void>(element.requiredAttribute("bkg"));
        } catch (const Error& error) {
            return error.description();
        }
        return std::string();
    };
    EXPECT_EQ(description(root), "Missing value: attribute bkg of <a>");
    EXPECT_EQ(description(root.child("b")), "Object required: the element that would hold the attribute bkg");
}

} // namespace
} // namespace nelvox::test
