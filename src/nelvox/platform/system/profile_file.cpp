#include "nelvox/platform/system/profile_file.h"

#include "nelvox/platform/automation/error.h"
#include "nelvox/platform/automation/text.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/files.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>

namespace nelvox {

namespace {

constexpr std::string_view lineBreakers{"\r\n\0", 3};
constexpr std::string_view escapeStart = "&#x";

/// As `trim` with the blanks, which a large file spends much of its reading on.
std::string_view withoutBlanks(std::string_view text)
{
    const auto isBlank = [](char character) { return character == ' ' || character == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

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

/// Whether `escaped` spells that number: a character outside Windows-1252, or "&". Half of a surrogate pair
/// is no character, and would make no UTF-8.
bool isEscapedNumber(std::uint32_t number)
{
    constexpr std::uint32_t lastCharacter = 0x10FFFF;
    const bool surrogate = number >= 0xD800 && number <= 0xDFFF;
    return number <= lastCharacter && !surrogate && (number == '&' || !isAnsiCharacter(number));
}

/// Takes one character off the front, in either of the spellings that `escaped` uses.
char32_t takeEscapedCharacter(std::string_view& text)
{
    if (!text.starts_with(escapeStart))
        return takeCharacter(text);

    std::uint32_t number = 0;
    const char* end = text.data() + text.size();
    const std::string_view rest(std::from_chars(text.data() + escapeStart.size(), end, number, 16).ptr, end);
    if (!rest.starts_with(';') || !isEscapedNumber(number))
        return takeCharacter(text);
    text = rest.substr(1);
    return number;
}

/// What a stored name or value stands for.
std::string meaningOf(std::string_view stored)
{
    std::string result;
    for (stored = withoutBlanks(stored); !stored.empty();)
        appendCharacter(result, takeEscapedCharacter(stored));
    return result;
}

bool sameName(std::string_view stored, std::string_view wanted)
{
    // Most names are spelt as they are meant, and a large file has many of them.
    stored = withoutBlanks(stored);
    if (stored.find(escapeStart) == std::string_view::npos)
        return equalsIgnoringCase(stored, withoutBlanks(wanted));
    return equalsIgnoringCase(meaningOf(stored), withoutBlanks(wanted));
}

std::optional<std::string_view> sectionOf(std::string_view line)
{
    line = withoutBlanks(line);
    if (!line.starts_with('['))
        return std::nullopt;
    return line.substr(1, line.find(']') - 1);
}

std::optional<std::string_view> keyOf(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || withoutBlanks(line).starts_with(';'))
        return std::nullopt;
    return line.substr(0, equals);
}

void requireStorable(std::string_view section, std::string_view key, std::string_view value)
{
    if (containsAnyOf(section, lineBreakers) || containsAnyOf(section, "]"))
        throw Error(ErrorCode::InvalidArgument, "profile section " + std::string(section));
    if (containsAnyOf(key, lineBreakers) || containsAnyOf(key, "=") ||
        containsAnyOf(withoutBlanks(key).substr(0, 1), "[;"))
        throw Error(ErrorCode::InvalidArgument, "profile key " + std::string(key));
    if (containsAnyOf(value, lineBreakers))
        throw Error(ErrorCode::InvalidArgument, "value of profile key " + std::string(key));
}

/// One spelling of each file.
std::string fileKey(std::string_view path)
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

    const Place place = find(section, key);
    if (place.found == Place::Found::Key) {
        std::string& line = lines_[place.line];
        line.replace(line.find('=') + 1, std::string::npos, escaped(value));
        return;
    }
    const std::string entry = escaped(withoutBlanks(key)) + '=' + escaped(value);
    if (place.found == Place::Found::Section)
        lines_.insert(lines_.begin() + place.line + 1, entry);
    else
        lines_.insert(lines_.end(), {'[' + escaped(withoutBlanks(section)) + ']', entry});
}

bool Profile::renameSection(std::string_view section, std::string_view newName)
{
    requireStorable(newName, "k", "");
    if (find(newName, {}).found != Place::Found::Nothing)
        return false;
    const Place place = find(section, {});
    if (place.found == Place::Found::Nothing)
        return false;
    // A section's heading is the line before the one that `find` names, or a key line after it.
    for (std::size_t line = place.line + 1; line-- > 0;) {
        if (const auto heading = sectionOf(lines_[line]); heading && sameName(*heading, section)) {
            lines_[line] = '[' + escaped(withoutBlanks(newName)) + ']';
            return true;
        }
    }
    return false;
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
    return Profile(
        skipOnError([&] { return fromAnsi(withoutByteOrderMark(readStoredFile(path))); }).value_or(""));
}

void updateProfile(std::string_view path, const std::function<void(Profile&)>& change,
                   const std::function<void(const std::string& name)>& setAside)
{
    updateFile(
        path,
        [&](std::string_view bytes) {
            Profile profile(fromAnsi(withoutByteOrderMark(bytes)));
            change(profile);
            return toAnsi(profile.text());
        },
        setAside);
}

void UnsavedChanges::store(std::string_view path, Change change)
{
    // A change that could never be made is no change to keep.
    Profile scratch;
    change(scratch);

    const std::string key = fileKey(path);
    File& file = files_[key];
    file.made.push_back(change);
    file.kept.push_back(std::move(change));

    std::vector<std::string> setAside;
    const auto tell = [&] {
        for (const std::string& name : setAside)
            FileSetAside.raise(name);
    };
    try {
        storeFile(key, file, setAside);
    } catch (const Error&) {
        tell();
        throw;
    }
    for (auto& other : files_) {
        if (!other.second.kept.empty())
            skipOnError([&] { storeFile(other.first, other.second, setAside); });
    }
    tell();
}

void UnsavedChanges::storeKept()
{
    std::optional<Error> failure;
    std::vector<std::string> setAside;
    for (auto& [path, file] : files_) {
        try {
            if (!file.kept.empty())
                storeFile(path, file, setAside);
        } catch (const Error& error) {
            failure = failure.value_or(error);
        }
    }
    for (const std::string& name : setAside)
        FileSetAside.raise(name);
    if (failure)
        throw *failure;
}

Profile UnsavedChanges::load(std::string_view path) const
{
    Profile profile = loadProfile(path);
    if (const auto found = files_.find(fileKey(path)); found != files_.end()) {
        for (const Change& change : found->second.kept)
            skipOnError([&] { change(profile); });
    }
    return profile;
}

void UnsavedChanges::storeFile(const std::string& path, File& file, std::vector<std::string>& setAside)
{
    const auto makeAll = [](const std::vector<Change>& changes) {
        return [&changes](Profile& profile) {
            for (const Change& change : changes)
                change(profile);
        };
    };
    // Where the file is set aside, all that this player made of it is made again in the new one.
    const auto beginAfresh = [&](const std::string& name) {
        setAside.push_back(name);
        file.kept = file.made;
    };
    updateProfile(path, makeAll(file.kept), beginAfresh);
    file.kept.clear();
}

} // namespace nelvox
