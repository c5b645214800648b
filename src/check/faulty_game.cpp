#include "faulty_game.h"

#include "charset.h"
#include "tagsection.h"

#include <algorithm>

namespace {

int64_t LinesBefore(std::string_view text, size_t at) {
    return std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
}

// The value of a tag pair written as its text between the brackets, 'White "Tal, M."', when
// the name is one of those wanted.
void TakeTagPair(std::string_view pair, FaultyGame& game) {
    const size_t nameEnd = FindFirstOf(pair, 0, PgnWhitespace);
    const std::string_view name = pair.substr(0, nameEnd);
    std::optional<std::string>* wanted = name == "White"   ? &game.white
                                         : name == "Black" ? &game.black
                                         : name == "Date"  ? &game.date
                                         : name == "Event" ? &game.event
                                                           : nullptr;
    if (!wanted || *wanted) return;
    const size_t open = pair.find('"', nameEnd);
    std::string value;
    for (size_t at = open == std::string_view::npos ? pair.size() : open + 1; at < pair.size();
         ++at) {
        if (pair[at] == '"') break;
        if (pair[at] == '\\' && at + 1 < pair.size()) ++at;
        value += pair[at];
    }
    *wanted = std::move(value);
}

} // namespace

FaultyGame DescribeFaultyGame(std::string_view game, size_t movetext, GameError error) {
    FaultyGame faulty;
    faulty.message = std::move(error.message);
    faulty.line = LinesBefore(game, FindFirstOf(game, 0, NotPgnWhitespace));
    if (error.at) faulty.moveLine = LinesBefore(game, std::min(game.size(), movetext + *error.at));
    TagSectionScanner tags;
    size_t opened = 0;
    for (size_t at = 0; at < movetext; ++at) {
        const TagChar kind = tags.Read(game[at]);
        if (kind == TagChar::Opening) opened = at + 1;
        if (kind == TagChar::Closing) TakeTagPair(game.substr(opened, at - opened), faulty);
    }
    return faulty;
}
