#include "title_fuzzing.h"

#include "nelvox/platform/system/code_page.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>

// An input is a section of the layout, which takes the place of the sample's section of that name.

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace nelvox::fuzz {
namespace {

const std::string layoutFile = "0a/ui/ui.layout";

const std::string& sampleLayout()
{
    static const std::string text = test::sampleFile(layoutFile);
    return text;
}

/// The commands that show a section.
Commands routeTo(const std::string& section)
{
    const std::string page = "[GotoLesson]1A,6";
    const Commands quiz{"[SimpleQuiz]1a\\chapter.quiz", "[QuizNext]", "[QuizAnswer]A"};
    Commands wholeQuiz = quiz;
    for (int question = 1; question <= 5; ++question)
        wholeQuiz.insert(wholeQuiz.end(), {"[QuizAnswer]B", "[QuizNext]"});

    const std::map<std::string, Commands> routes{
        {"titlebar", {"[Glossary]"}},
        {"splash", {}},
        {"mainmenu", {"[MainMenu]", "[ShowPopupMenu]FilterLevel,588,378", "[ShowDropdown]1A,300,200"}},
        {"chapterobjectives", {"[GotoLesson]1B"}},
        {"chaptersummary", {"[GotoLesson]1A,10"}},
        {"definedobjects", {page}},
        {"navbuttons", {page}},
        {"teachbox", {page, "[ToggleText]", "[ToggleText]", "[goto]", "[ShowOptionMenu]"}},
        {"hotwordpopup", {"[GotoLesson]1A,3"}},
        {"popuptext", {page, "[ShowPopupText]TRUE"}},
        {"quizintro", {quiz.front()}},
        {"quizquestion", quiz},
        {"quizsummary", wholeQuiz},
        {"glossary", {"[Glossary]"}},
        {"index", {"[LessonIndex]"}},
        {"dialog", {"[Message]Hello", "[NamedMessage]ABOUT", "[Faulty]", "[Exit]"}},
        {"frmzqbookmarkquestion", {"[Bookmarks]"}},
        {"frmzqbookmarksave", {"[Bookmarks]"}},
        {"frmzqbookmarks", {"[Bookmarks]"}},
        {"foldername", {"[Ask]foldername,FolderName"}},
    };
    const auto found = routes.find(section);
    return found == routes.end() ? Commands{"[ShowLayout]" + section} : found->second;
}

/// Changes a section as XML. Playing one is too slow to waste on changes that only break its syntax.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    std::string mutate(std::string_view input)
    {
        pugi::xml_document document;
        if (!document.load_buffer(input.data(), input.size()) || oneIn(8)) {
            document.reset();
            document.append_copy(anyOf(sample().select_nodes("/*/*")).node());
        }
        for (auto changes = 1 + random_() % 8; changes > 0; --changes)
            change(anyOf(document.select_nodes("//*")).node());

        std::ostringstream text;
        document.document_element().print(text, "", pugi::format_raw);
        return text.str();
    }

private:
    static const pugi::xml_document& sample()
    {
        static pugi::xml_document document;
        if (!document.document_element())
            document.load_string(sampleLayout().c_str());
        return document;
    }

    void change(pugi::xml_node element)
    {
        static constexpr const char* otherTags[] = {"roundrect", "image", "hyperlink", "multistate", "frame"};
        static constexpr const char* otherAttributes[] = {
            "actiontextleft", "actiontextright", "adjusted",        "href",
            "linecolor",      "linewidth",       "maxwidth",        "verb",
            "underline",      "bullet",          "transparentcolor"};

        const pugi::xpath_node_set attributes = element.select_nodes("@*");
        const pugi::xml_attribute borrowed = anyOf(sample().select_nodes("//@*")).attribute();
        const bool isSection = element.parent() == element.root();
        switch (random_() % 16) {
        case 0: element.append_copy(anyOf(sample().select_nodes("/*/*//*")).node()); break;
        case 1: element.remove_child(anyOf(element.select_nodes("*")).node()); break;
        case 2: element.remove_attribute(anyOf(attributes).attribute()); break;
        case 3: set(element, borrowed.name(), borrowed.value()); break;
        case 4: set(element, anyOf(otherAttributes), changed(borrowed.value())); break;
        case 5: element.text() = changed(element.text().get()).c_str(); break;
        case 6:
            if (!isSection)
                element.set_name(anyOf(otherTags));
            break;
        default:
            pugi::xml_attribute attribute = anyOf(attributes).attribute();
            attribute = changed(attribute.value()).c_str();
        }
    }

    static void set(pugi::xml_node element, const char* name, const std::string& value)
    {
        element.remove_attribute(name);
        element.append_attribute(name) = value.c_str();
    }

    std::string changed(std::string value)
    {
        static constexpr const char* extremes[] = {
            "",      "0",    "1",    "-1",    "2",     "-300",   "0.4",        "999",
            "32767", "1e99", "true", "false", "40000", "-32768", "2147483647", "-2147483648"};
        if (oneIn(8))
            return anyOf(sample().select_nodes("//@*")).attribute().value();
        if (oneIn(4)) {
            const std::size_t size = value.size();
            value.resize(size + 32);
            value.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(value.data()), size, value.size()));
            return toValidXml(value);
        }
        std::string result;
        for (const std::string& field : split(value, ","))
            result += "," + (oneIn(3) ? field : anyOf(extremes));
        return result.empty() ? anyOf(extremes) : result.substr(1);
    }

    static std::string toValidXml(std::string text)
    {
        std::erase_if(text, [](unsigned char byte) { return byte < ' '; });
        return fromAnsi(text);
    }

    template <typename Range>
    std::ranges::range_value_t<Range> anyOf(const Range& range)
    {
        return std::empty(range) ? std::ranges::range_value_t<Range>{} : range[random_() % std::size(range)];
    }

    bool oneIn(unsigned count) { return random_() % count == 0; }

    std::minstd_rand random_;
};

} // namespace

void tryInput(std::string_view input, const Folders& folders)
{
    pugi::xml_document parsed;
    parsed.load_buffer(input.data(), input.size());
    const std::string section = parsed.document_element().name();

    // Of two sections with one name, the first counts.
    constexpr std::string_view root = "<interface>";
    std::string layout = sampleLayout();
    folders.title.write(layoutFile, layout.insert(layout.find(root) + root.size(), input));
    if (section != "frmzqbookmarksave")
        folders.data.write("files.ini", "[filesAnn]\r\nBookmark1=1,4,4\r\nBookmark2=2,3,3\r\n");
    play(folders, routeTo(section));
}

} // namespace nelvox::fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    const std::string text = nelvox::fuzz::Mutator(seed).mutate({reinterpret_cast<const char*>(data), size});
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}
