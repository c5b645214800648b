#include "pgn_look.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsFile(char c) {
    return c >= 'a' && c <= 'h';
}

bool IsRank(char c) {
    return c >= '1' && c <= '8';
}

// A word that reads as a move in standard or long algebraic notation: Nf3, exd5, e8=Q, O-O,
// Ng1-f3, with its signs.
bool IsMoveWord(std::string_view word) {
    while (!word.empty() && (word.back() == '+' || word.back() == '#' || word.back() == '!' ||
                             word.back() == '?'))
        word.remove_suffix(1);
    if (word == "O-O" || word == "O-O-O" || word == "0-0" || word == "0-0-0") return true;
    // A move number written against its move: "1.e4".
    const size_t dot = word.find_last_of('.');
    if (dot != std::string_view::npos) word.remove_prefix(dot + 1);
    if (word.size() < 2) return false;
    if (std::string_view("KQRBNP").find(word.front()) != std::string_view::npos)
        word.remove_prefix(1);
    if (word.size() >= 2 && word[word.size() - 2] == '=') word.remove_suffix(2);
    if (word.size() < 2 || !IsFile(word[word.size() - 2]) || !IsRank(word.back())) return false;
    word.remove_suffix(2);
    // What may stand before the target square: an origin file, rank or square, and a capture
    // or a dash.
    return std::all_of(word.begin(), word.end(), [](char c) {
        return IsFile(c) || IsRank(c) || c == 'x' || c == '-' || c == ':';
    });
}

// '[', a name of letters, digits and underscores, blanks, '"'.
bool IsTagPairAt(std::string_view text, size_t at) {
    size_t end = at + 1;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    if (end == at + 1) return false;
    const size_t value = end;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    return end > value && end < text.size() && text[end] == '"';
}

bool OnlyPaddingFrom(std::string_view text, size_t at) {
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                       [](char c) { return c == '\0' || IsBlank(c) || c == '\x1a'; });
}

// The look of start and whether more bytes after start could not change it.
struct Verdict {
    PgnLook look;
    bool final;
};

Verdict Judge(std::string_view start) {
    bool blank = true;
    for (size_t at = 0; at < start.size();) {
        const char c = start[at];
        if (c == '\0') {
            if (OnlyPaddingFrom(start, at)) break;
            return {PgnLook::Binary, true};
        }
        if (IsBlank(c)) {
            ++at;
            continue;
        }
        blank = false;
        if (c == '{') {
            at = std::min(start.find('}', at), start.size());
            continue;
        }
        if (c == ';') {
            at = std::min(start.find('\n', at), start.size());
            continue;
        }
        if (c == '[' && IsTagPairAt(start, at)) return {PgnLook::Pgn, true};
        size_t end = at;
        while (end < start.size() && !IsBlank(start[end]) && start[end] != '\0' && start[end] != '{' &&
               start[end] != ';' && start[end] != '(' && start[end] != ')')
            ++end;
        if (end == at) ++end;
        // A word cut by the end of start may go on otherwise.
        if (IsMoveWord(start.substr(at, end - at))) return {PgnLook::Pgn, end < start.size()};
        at = end;
    }
    return {blank ? PgnLook::Pgn : PgnLook::NoChess, false};
}

} // namespace

PgnLook LookOfPgn(std::string_view start) {
    return Judge(start).look;
}

std::optional<PgnLook> StartLooker::Add(std::string_view bytes) {
    if (look_) return look_;
    start_.append(bytes.substr(0, PgnLookSample - start_.size()));
    if (start_.size() < PgnLookSample && start_.size() < 2 * judged_) return std::nullopt;
    judged_ = start_.size();
    look_ = LookSoFar(start_, false);
    return look_;
}

PgnLook StartLooker::AtEnd() {
    if (!look_) look_ = LookSoFar(start_, true);
    return *look_;
}

std::optional<PgnLook> LookSoFar(std::string_view start, bool ended) {
    if (ended || start.size() >= PgnLookSample) return LookOfPgn(start.substr(0, PgnLookSample));
    const Verdict verdict = Judge(start);
    if (!verdict.final) return std::nullopt;
    return verdict.look;
}
