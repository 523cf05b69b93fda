#include "nelvox/platform/system/profile_file.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/files.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>

namespace nelvox {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view lineBreakers{"\r\n\0", 3};
constexpr std::string_view escapeStart = "&#x";

bool containsAnyOf(std::string_view text, std::string_view characters)
{
    return text.find_first_of(characters) != std::string_view::npos;
}

std::string escaped(std::string_view text)
{
    std::string result;
    while (!text.empty()) {
        const bool looksEscaped = text.starts_with(escapeStart);
        const char32_t character = takeCharacter(text);
        if (looksEscaped || !isAnsiCharacter(character))
            result += std::string(escapeStart) + hexText(character) + ';';
        else
            appendCharacter(result, character);
    }
    return result;
}

/// Takes one character off the front, in either of the spellings that `escaped` uses.
char32_t takeEscapedCharacter(std::string_view& text)
{
    if (!text.starts_with(escapeStart))
        return takeCharacter(text);

    constexpr std::uint32_t lastCharacter = 0x10FFFF;
    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    const std::string_view rest(std::from_chars(text.data() + escapeStart.size(), end, number, 16).ptr, end);
    if (!rest.starts_with(';') || number > lastCharacter || (number != '&' && isAnsiCharacter(number)))
        return takeCharacter(text);
    text = rest.substr(1);
    return number;
}

/// What a stored name or value stands for.
std::string meaningOf(std::string_view stored)
{
    std::string result;
    for (stored = trim(stored, blanks); !stored.empty();)
        appendCharacter(result, takeEscapedCharacter(stored));
    return result;
}

bool sameName(std::string_view stored, std::string_view wanted)
{
    return equalsIgnoringCase(meaningOf(stored), trim(wanted, blanks));
}

std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = trim(line, blanks);
    if (!line.starts_with('['))
        return std::nullopt;
    return line.substr(1, line.find(']') - 1);
}

std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || trim(line, blanks).starts_with(';'))
        return std::nullopt;
    return line.substr(0, equals);
}

void requireStorable(std::string_view section, std::string_view key, std::string_view value)
{
    if (containsAnyOf(section, lineBreakers) || containsAnyOf(section, "]"))
        throw Error(ErrorCode::InvalidArgument, "profile section " + std::string(section));
    if (containsAnyOf(key, lineBreakers) || containsAnyOf(key, "=") ||
        containsAnyOf(trim(key, blanks).substr(0, 1), "[;"))
        throw Error(ErrorCode::InvalidArgument, "profile key " + std::string(key));
    if (containsAnyOf(value, lineBreakers))
        throw Error(ErrorCode::InvalidArgument, "value of profile key " + std::string(key));
}

/// Changes that could not be stored, by file, so that the learner still sees them.
class Unsaved {
public:
    void applyTo(const std::string& file, Profile& profile) const
    {
        const std::scoped_lock lock(mutex_);
        if (const auto found = changes_.find(file); found != changes_.end()) {
            for (const auto& [section, key, value] : found->second)
                profile.write(section, key, value);
        }
    }

    /// Of the changes to one key, the last is enough.
    void keep(const std::string& file, const std::vector<Profile::Entry>& changes)
    {
        std::vector<Profile::Entry> kept;
        for (const Profile::Entry& change : changes) {
            const auto same = std::ranges::find_if(kept, [&](const Profile::Entry& earlier) {
                return sameName(earlier.section, change.section) && sameName(earlier.key, change.key);
            });
            if (same == kept.end())
                kept.push_back(change);
            else
                same->value = change.value;
        }
        const std::scoped_lock lock(mutex_);
        changes_[file] = std::move(kept);
    }

    void forget(const std::string& file)
    {
        const std::scoped_lock lock(mutex_);
        changes_.erase(file);
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Profile::Entry>> changes_;
};

Unsaved& unsaved()
{
    static Unsaved changes;
    return changes;
}

/// One spelling of each file.
std::string unsavedKey(std::string_view path)
{
    return std::filesystem::path(nativePath(path)).lexically_normal().native();
}

} // namespace

/// The line that holds a key or, when there is none, the line after which it belongs.
struct Profile::Place {
    enum class Found { Nothing, Section, Key };
    Found found = Found::Nothing;
    std::size_t line = 0;
};

Profile::Profile(std::string_view text) : lines_(splitLines(text))
{
    if (text.ends_with('\n'))
        lines_.pop_back();
}

Profile::Place Profile::find(std::string_view section, std::string_view key) const
{
    Place place;
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        const bool inside = place.found == Place::Found::Section;
        if (const auto heading = sectionOf(lines_[line])) {
            if (inside)
                break;
            if (sameName(*heading, section))
                place = {Place::Found::Section, line};
        } else if (const auto name = keyOf(lines_[line]); name && inside) {
            if (sameName(*name, key))
                return {Place::Found::Key, line};
            place.line = line;
        }
    }
    return place;
}

std::optional<std::string> Profile::read(std::string_view section, std::string_view key) const
{
    const Place place = find(section, key);
    if (place.found != Place::Found::Key)
        return std::nullopt;
    const std::string_view line = lines_[place.line];
    return meaningOf(line.substr(line.find('=') + 1));
}

void Profile::write(std::string_view section, std::string_view key, std::string_view value)
{
    requireStorable(section, key, value);
    writes_.push_back({std::string(section), std::string(key), std::string(value)});

    const Place place = find(section, key);
    if (place.found == Place::Found::Key) {
        std::string& line = lines_[place.line];
        line.replace(line.find('=') + 1, std::string::npos, escaped(value));
        return;
    }
    const std::string entry = escaped(trim(key, blanks)) + '=' + escaped(value);
    if (place.found == Place::Found::Section)
        lines_.insert(lines_.begin() + place.line + 1, entry);
    else
        lines_.insert(lines_.end(), {'[' + escaped(trim(section, blanks)) + ']', entry});
}

std::string Profile::text() const
{
    std::string text;
    for (const std::string& line : lines_)
        text.append(line).append(crlf);
    return text;
}

Profile loadProfile(std::string_view path)
{
    Profile profile(
        skipOnError([&] { return fromAnsi(withoutByteOrderMark(readStoredFile(path))); }).value_or(""));
    skipOnError([&] { unsaved().applyTo(unsavedKey(path), profile); });
    return profile;
}

std::optional<std::string> updateProfile(std::string_view path, const std::function<void(Profile&)>& change)
{
    const std::string file = unsavedKey(path);
    std::optional<std::vector<Profile::Entry>> made;
    try {
        auto setAside = updateFile(path, [&](std::string_view bytes) {
            Profile profile(fromAnsi(withoutByteOrderMark(bytes)));
            unsaved().applyTo(file, profile);
            change(profile);
            made = profile.writes();
            return toAnsi(profile.text());
        });
        unsaved().forget(file);
        return setAside;
    } catch (const Error&) {
        if (!made) {
            Profile profile = loadProfile(path);
            change(profile);
            made = profile.writes();
        }
        unsaved().keep(file, *made);
        throw;
    }
}

} // namespace nelvox
