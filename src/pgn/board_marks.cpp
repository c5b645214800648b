/*
 * Turns the [%cal] and [%csl] commands in comment text into one list of marks, in the order they
 * stand. ReadBoardMarks finds the commands and hands what follows the name and its blank to
 * ReadMarks, which splits at commas and drops an unfit item while keeping the others.
 * MarksOutsideVariations reads comment by comment and joins the results.
 */
#include "board_marks.h"

#include <algorithm>

#include "embedded_commands.h"

namespace {

bool IsColour(char c) {
    return c == 'G' || c == 'R' || c == 'Y' || c == 'B';
}

// Looks at the first two characters alone, so the rest of an arrow may follow; e4 gives 3 * 8 + 4
// = 28.
int SquareAt(std::string_view text) {
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
        return -1;
    return (text[1] - '1') * 8 + (text[0] - 'a');
}

void ReadMarks(std::string_view arguments, bool arrows, std::vector<BoardMark>& marks) {
    while (!arguments.empty()) {
        const size_t comma = arguments.find(',');
        std::string_view item = arguments.substr(0, comma);
        arguments = comma == std::string_view::npos ? std::string_view() : arguments.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.size() != (arrows ? 5u : 3u) || !IsColour(item[0])) continue;
        const int from = SquareAt(item.substr(1));
        const int to = arrows ? SquareAt(item.substr(3)) : from;
        // An arrow onto its own square is dropped, since from == to is how a marked square is
        // told.
        if (from < 0 || to < 0 || (arrows && from == to)) continue;
        marks.push_back({item[0], from, to});
    }
}

} // namespace

std::vector<BoardMark> ReadBoardMarks(std::string_view text) {
    std::vector<BoardMark> marks;
    for (size_t at = text.find("[%"); at != std::string_view::npos; at = text.find("[%", at + 1)) {
        const size_t length = EmbeddedCommandLength(text, at);
        // Six characters are the brackets, the percent sign and a three-letter name; less could
        // also make the unsigned length - 3 wrap.
        if (length < 6) continue;
        const std::string_view command = text.substr(at + 2, length - 3);
        const std::string_view name = command.substr(0, 3);
        if ((name != "cal" && name != "csl") || command.size() < 4 || command[3] != ' ') continue;
        ReadMarks(command.substr(4), name == "cal", marks);
    }
    return marks;
}

std::vector<BoardMark> MarksOutsideVariations(std::string_view text) {
    std::vector<BoardMark> marks;
    ForEachCommentOutsideVariations(text, [&](std::string_view comment) {
        const std::vector<BoardMark> these = ReadBoardMarks(comment);
        marks.insert(marks.end(), these.begin(), these.end());
        return true;
    });
    return marks;
}
