#include "nelvox/teachbox/page_markup.h"

#include "nelvox/platform/automation/variant.h"

namespace nelvox {
namespace {

using Kind = MarkupItem::Kind;

constexpr auto notFound = std::string_view::npos;
constexpr std::string_view escape = R"(\<)";

Kind kindOfTag(std::string_view written)
{
    const std::string tag = lowerCase(written);
    if (tag == "<note>")
        return Kind::NoteStart;
    if (tag == R"(<\note>)" || tag == "</note>")
        return Kind::NoteEnd;
    if (tag == "<hot>")
        return Kind::HotStart;
    if (tag == R"(<\hot>)")
        return Kind::HotEnd;
    return tag >= "<image" && tag <= "<imagezzzzzzzzzzzz>" ? Kind::Image : Kind::OtherTag;
}

class MarkupReader {
public:
    explicit MarkupReader(std::string_view body) : body_(body), lastTagEnd_(body.rfind('>')) {}

    [[nodiscard]] bool atEnd() const { return position_ == body_.size(); }

    MarkupItem next()
    {
        const std::string_view rest = body_.substr(position_);
        if (isLineEnd(position_))
            return take(Kind::LineBreak, rest.starts_with(crlf) ? crlf.size() : 1);
        if (previous_ == Kind::HotEnd && dropCharacters(rest, 1).starts_with(' '))
            return take(Kind::Glue, firstCharacters(rest, 2).size());
        if (isTag(position_)) {
            const std::size_t length = rest.find('>') + 1;
            return take(kindOfTag(rest.substr(0, length)), length);
        }

        if (isEscape(position_))
            ++position_;
        std::size_t end = position_ + 1;
        while (end < body_.size() && !isLineEnd(end) && !isTag(end) && !isEscape(end))
            ++end;
        return take(Kind::Run, end - position_);
    }

private:
    [[nodiscard]] bool isLineEnd(std::size_t at) const { return body_[at] == '\r' || body_[at] == '\n'; }
    [[nodiscard]] bool isEscape(std::size_t at) const { return body_.substr(at).starts_with(escape); }
    [[nodiscard]] bool isTag(std::size_t at) const
    {
        return body_[at] == '<' && lastTagEnd_ != notFound && at < lastTagEnd_;
    }

    MarkupItem take(Kind kind, std::size_t length)
    {
        const MarkupItem item{kind, body_.substr(position_, length)};
        position_ += length;
        previous_ = kind;
        return item;
    }

    std::string_view body_;
    std::size_t lastTagEnd_;
    std::size_t position_ = 0;
    Kind previous_ = Kind::LineBreak;
};

} // namespace

std::vector<MarkupItem> parseMarkup(std::string_view body)
{
    std::vector<MarkupItem> items;
    for (MarkupReader reader(body); !reader.atEnd();)
        items.push_back(reader.next());
    return items;
}

std::vector<std::string_view> hotPhrases(std::string_view body)
{
    std::vector<std::string_view> phrases;
    bool hot = false;
    for (const MarkupItem& item : parseMarkup(body)) {
        if (item.kind == Kind::HotStart || item.kind == Kind::HotEnd)
            hot = item.kind == Kind::HotStart;
        else if (hot && item.kind == Kind::Run)
            phrases.push_back(item.text);
    }
    return phrases;
}

void ApplyImageTag(std::string_view tag, const InlineMediaList& media)
{
    tag.remove_suffix(1);
    const std::size_t nameEnd = tag.find(' ');
    if (nameEnd == notFound)
        return;

    WeakRef<InlineMedia> picture;
    for (const std::string& word : split(tag.substr(nameEnd + 1), " ")) {
        const std::size_t equals = word.find('=');
        const std::string name = lowerCase(word.substr(0, equals));
        const Variant value = equals == notFound ? "" : word.substr(equals + 1);
        if (name == "id")
            picture = *media.Item(value.toText());
        else if (name == "top")
            picture->setTop(value.toInt16());
        else if (name == "left")
            picture->setLeft(value.toInt16());
    }
}

} // namespace nelvox
