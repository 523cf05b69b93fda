#include "nelvox/core/commands.h"
#include "nelvox/core/condition.h"
#include "nelvox/core/key_names.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/platform/forms/message_box.h"

#include "support/failure.h"

#include <gmock/gmock.h>

#include <map>

namespace nelvox::test {
namespace {

using testing::ElementsAre;

TEST(ColorString, EachFormIsTriedInItsTurn)
{
    const std::pair<const char*, Color> cases[] = {
        {"0,128,255", 0xFF8000}, {"16,711,680", 0xFFFF10}, {" 1 , 2.5 ,3,junk", 0x030201},
        {"255", 0x0000FF},       {"808080", 808080},       {"&HFF", 0x0000FF},
        {"FF0000", 0xFF0000},    {"00FF00", 0x00FF00},     {"RED", 0x0000FF},
        {"dkgray", 0x808080},    {" red", colors::black},  {"", colors::black},
    };
    for (const auto& [text, color] : cases)
        EXPECT_EQ(ParseColor(text), color) << text;

    for (const char* broken : {"1,2", "1,2,x", "1,-2,3", "1,2,40000"})
        EXPECT_THROW(static_cast<void>(ParseColor(broken)), Error) << broken;
}

TEST(Location, AStepThatCannotBeReadIsLeftOut)
{
    Rect area;
    EXPECT_TRUE(ParseLocation("10, 20,30,40.5", area));
    EXPECT_EQ(area, (Rect{10, 20, 40, 60}));
    EXPECT_FALSE(ParseLocation("1,2,abc,4", area));
    EXPECT_EQ(area, (Rect{11, 22, 41, 62}));
    EXPECT_FALSE(ParseLocation("x,2,3,4", area));
    EXPECT_EQ(area, (Rect{0, 0, 3, 4}));
}

struct Globals : GlobalSource {
    Variant GetGlobal(std::string_view name) const override
    {
        const std::map<std::string_view, Variant> values{{"yes", true},  {"no", false},     {"one", 1},
                                                         {"null", Null}, {"text", "False"}, {"and", "lower"}};
        if (name == "refused")
            throw Error(ErrorCode::InvalidArgument);
        return values.contains(name) ? values.at(name) : Empty;
    }
};

TEST(Condition, AppliesItsWordsStrictlyFromLeftToRight)
{
    const std::pair<const char*, const char*> cases[] = {
        {"yes OR no AND no", "False"},
        {"no AND no OR yes", "True"},
        {"NOT no AND yes", "True"},
        {"yes AND NOT yes", "False"},
        {"NOT NOT yes", "True"},
        {"true AND 0", "False"},
        {"NOT one", "-2"},
        {"NOT unset", "-1"},
        {"NOT text", "True"},
        {"null AND no", "False"},
        {"null OR yes", "True"},
        {"one AND", "1"},
        {"yes one", "1"},
        {"yes and", "lower"},
        {"yes  AND yes", "0"},
        {"one refused", "1"},
        {"", ""},
        {"AND yes", ""},
    };
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(EvalCondition(expression, Globals{}).toText(), value) << expression;
    EXPECT_TRUE(EvalCondition("null AND yes", Globals{}).isNull());
}

TEST(Condition, TheStackEvaluatesLiteralsOnly)
{
    EXPECT_TRUE(cStack::Evaluate("False OR NOT 0").toBoolean());
    EXPECT_EQ(failureOf([] { return cStack::Evaluate("True AND yes"); }), ErrorCode::TypeMismatch);
    EXPECT_EQ(failureOf([] { return cStack().pop(); }), ErrorCode::OutOfRange);
}

std::string fieldsOf(std::string_view list, std::string_view delimiter = ",")
{
    std::string shown;
    for (const Variant& field : SplitToCollection(list, delimiter))
        shown += '[' + field.toText() + ']';
    return shown;
}

TEST(ParameterList, KeepsTheOdditiesThatTitlesRelyOn)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  ", ""},
        {" a , b ,c", "[a][b][c]"},
        {",a,,b,", "[][a][][b]"},
        {R"("x, y",z)", "[x, y][z]"},
        {R"(a, "x, y")", "[a][x, y]"},
        {R"("a","b")", "[a][b]"},
        {R"("a", "b")", R"([a]["b"])"},
        {R"("a" ,b,c)", R"([a" ,b,])"},
        {R"("café)", "[caf]"},
    };
    for (const auto& [list, fields] : cases)
        EXPECT_EQ(fieldsOf(list), fields) << list;

    EXPECT_EQ(fieldsOf("a::b", "::"), "[a][:b]");
    EXPECT_EQ(fieldsOf(R"("a",b;c)", ";"), "[a][,b][c]");
    EXPECT_EQ(failureOf([] { return fieldsOf("a,\""); }), ErrorCode::InvalidArgument);
    EXPECT_EQ(failureOf([] { return fieldsOf(std::string(32767, 'a') + ",b"); }), ErrorCode::Overflow);
}

TEST(ParameterList, ValuesOfAnotherTypeAreRefusedWithAMessage)
{
    std::vector<std::string> messages;
    replaceMsgBox([&](const PlainMessage& message) { messages.push_back(message.text); });

    EXPECT_EQ(readParameters("A", "1,2")->Item(2).toText(), "2");
    EXPECT_EQ(readParameters("A", VariantArray{7})->pixels(1), 7);
    EXPECT_EQ(failureOf([] { return readParameters("A", Nothing)->Count(); }), ErrorCode::ObjectNotSet);
    EXPECT_FALSE(readParameters("B", StringArray{"a"}));
    EXPECT_FALSE(readParameters("C", Empty));
    EXPECT_FALSE(readParameters("D", Nothing, IfNothing::Refuse));

    EXPECT_THAT(messages,
                ElementsAre("invalid params sent to B_DoCommand", "invalid params sent to C_DoCommand",
                            "invalid params sent to D_DoCommand"));
    replaceMsgBox({});
}

TEST(TextHelpers, CutReplaceAndJoin)
{
    std::string source = "a, b, c";
    EXPECT_EQ(NextToken(source, ", "), "a");
    EXPECT_EQ(NextToken(source, ""), "");
    EXPECT_EQ(NextToken(source, ";"), "b, c");
    EXPECT_EQ(source, "");

    std::string text = "aaaab";
    ReplaceAll(text, "aa", "a");
    ReplaceAll(text, "a", "aa!");
    ReplaceAll(text, "", "?");
    EXPECT_EQ(text, "aa!aa!b");

    EXPECT_EQ(JoinPath("C:\\data\\", "sub", "x.ini"), "C:\\data\\sub\\x.ini");
    EXPECT_EQ(JoinPath("HTTP://host", "page"), "HTTP://host/page");
    EXPECT_TRUE(IsTextKey(" <> "));
    EXPECT_FALSE(IsTextKey("<a"));
}

TEST(KeyNames, DifferBetweenScreensTheTeachBoxAndTheQuiz)
{
    struct Case {
        KeyEvent key;
        const char *standard, *teachBox, *quiz;
    };
    const Case cases[] = {
        {{'S', {.ctrl = true}}, "^S", "^S", "^S"},
        {{'A', {.shift = true, .ctrl = true, .alt = true}}, "%A", "^%~A", "%A"},
        {{'1', {.shift = true}}, "\\49", "~\\49", ""},
        {{keys::enter, {.ctrl = true}}, "^\\13", "^\\13", "^"},
    };
    for (const Case& expected : cases) {
        EXPECT_EQ(keyName(expected.key), expected.standard);
        EXPECT_EQ(keyName(expected.key, KeyNaming::EveryModifier), expected.teachBox);
        EXPECT_EQ(keyName(expected.key, KeyNaming::LettersOnly), expected.quiz);
    }
}

} // namespace
} // namespace nelvox::test
