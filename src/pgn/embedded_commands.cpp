/*
 * Finds and takes apart "[%name arguments]" commands in PGN comments by scanning string views.
 * EmbeddedCommandLength alone decides what counts as a command. The removing and the finding loops
 * both search for "[%", ask it for a length and step on by one character when it answers 0. The
 * views handed out point into the caller's text, so they last no longer than that text.
 */
#include "embedded_commands.h"

#include <algorithm>

#include "charset.h"

namespace {

constexpr CharSet Blanks = MakeCharSet(" \t\n\r");

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && Contains(Blanks, text[at])) ++at;
    return at;
}

std::string_view Trimmed(std::string_view text) {
    const size_t from = SkipBlanks(text, 0);
    size_t to = text.size();
    while (to > from && Contains(Blanks, text[to - 1])) --to;
    return text.substr(from, to - from);
}

} // namespace

size_t EmbeddedCommandLength(std::string_view text, size_t at) {
    // The letter is read only after the bounds check beside it. An at beyond the end of text makes
    // substr throw, so callers pass a position inside it.
    if (text.substr(at, 2) != "[%" || at + 2 >= text.size() || !IsLetter(text[at + 2])) return 0;
    size_t end = at + 3;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    if (end == text.size()) return 0;
    if (text[end] != ']') {
        if (!Contains(Blanks, text[end])) return 0;
        end = text.find(']', end);
        if (end == std::string_view::npos) return 0;
        // A bracket inside the arguments means the text is not a command after all.
        if (text.substr(at + 1, end - at - 1).find('[') != std::string_view::npos) return 0;
    }
    // Counts both brackets: "[%eval 0.17]" gives 12.
    return end + 1 - at;
}

bool RemoveEmbeddedCommands(std::string_view comment, std::string& prose) {
    prose.clear();
    bool removed = false;
    size_t copied = 0;
    for (size_t at = comment.find("[%"); at != std::string_view::npos;
         at = comment.find("[%", at)) {
        const size_t length = EmbeddedCommandLength(comment, at);
        if (length == 0) {
            ++at;
            continue;
        }
        removed = true;
        prose.append(comment.substr(copied, at - copied));
        // Both positions jump past the command and its blanks, so "a [%x] b" becomes "a b".
        at = copied = SkipBlanks(comment, at + length);
    }
    prose.append(comment.substr(copied));
    return removed;
}

bool IsBlank(std::string_view text) {
    return SkipBlanks(text, 0) == text.size();
}

std::optional<std::string_view> FindEmbeddedCommand(std::string_view text, std::string_view name) {
    for (size_t at = text.find("[%"); at != std::string_view::npos; at = text.find("[%", at + 1)) {
        const size_t length = EmbeddedCommandLength(text, at);
        if (length == 0) continue;
        // Drops "[%" and "]", three characters in all, leaving "eval 0.17" of the example above.
        const std::string_view command = text.substr(at + 2, length - 3);
        if (command.substr(0, name.size()) != name) continue;
        const std::string_view rest = command.substr(name.size());
        // The name has to end here, or a search for "eval" would also accept "[%evaluation 1]".
        if (!rest.empty() && !Contains(Blanks, rest[0])) continue;
        return Trimmed(rest);
    }
    return std::nullopt;
}

void ForEachCommentOutsideVariations(std::string_view text,
                                     const std::function<bool(std::string_view)>& visit) {
    int depth = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        switch (text[at]) {
        case '(':
            ++depth;
            break;
        case ')':
            if (depth > 0) --depth;
            break;
        case ';':
            // Parentheses and braces in a line comment don't count, so the scan jumps to the
            // line's end.
            at = std::min(text.find('\n', at), text.size());
            break;
        case '{': {
            // An unclosed brace runs to the end of text. Jumping to close keeps parentheses inside
            // the comment out of depth.
            const size_t close = std::min(text.find('}', at), text.size());
            if (depth == 0 && !visit(text.substr(at + 1, close - at - 1))) return;
            at = close;
            break;
        }
        default:
            break;
        }
    }
}
