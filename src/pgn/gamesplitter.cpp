#include "gamesplitter.h"

#include "charset.h"
#include "line_count.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr char CtrlZ = 26;

constexpr CharSet TagNameChars =
    MakeCharSet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");

} // namespace

PgnGameSplitter::TagLineRecognizer::Verdict PgnGameSplitter::TagLineRecognizer::Read(char c) {
    const bool blank = c == ' ' || c == '\t';
    switch (state) {
    case State::NameStart:
        if (!Contains(TagNameChars, c)) return Verdict::NotTagPair;
        state = State::Name;
        return Verdict::Pending;
    case State::Name:
        if (blank)
            state = State::Gap;
        else if (!Contains(TagNameChars, c))
            return Verdict::NotTagPair;
        return Verdict::Pending;
    case State::Gap:
        if (c == '"')
            state = State::Value;
        else if (!blank)
            return Verdict::NotTagPair;
        return Verdict::Pending;
    case State::Value:
        if (c == '\n') return Verdict::NotTagPair;
        if (c == '"')
            state = State::AfterValue;
        else if (c == '\\')
            state = State::AfterBackslash;
        return Verdict::Pending;
    case State::AfterBackslash:
        if (c == '\n') return Verdict::NotTagPair;
        state = State::Value;
        return Verdict::Pending;
    case State::AfterValue:
        if (c != ']') return Verdict::NotTagPair;
        state = State::AfterClose;
        return Verdict::Pending;
    case State::AfterClose:
        return c == '\n' ? Verdict::WholeTagPair : Verdict::NotTagPair;
    }
    return Verdict::NotTagPair;
}

size_t PgnTextReader::TakeLineStart(std::string_view bytes, std::string_view& heldBack) {
    heldBack = {};
    size_t taken = 0;
    if (afterCarriageReturn && !bytes.empty()) {
        afterCarriageReturn = false;
        if (bytes[0] == '\n') taken = 1;
    }
    while (atLineStart && taken < bytes.size()) {
        if (bytes[taken] != ByteOrderMark[byteOrderMarkSeen]) {
            // Only the whole mark is dropped; a mere prefix of it is text.
            heldBack = ByteOrderMark.substr(0, byteOrderMarkSeen);
            byteOrderMarkSeen = 0;
            atLineStart = false;
        } else {
            ++taken;
            if (++byteOrderMarkSeen == static_cast<int>(ByteOrderMark.size())) {
                Record(0, TextChange::Kind::ByteOrderMark);
                byteOrderMarkSeen = 0;
                atLineStart = false;
            }
        }
    }
    return taken;
}

size_t PgnTextReader::ByteOrderMarkAt(std::string_view bytes, size_t at) {
    const std::string_view mark = bytes.substr(at, ByteOrderMark.size());
    if (mark != ByteOrderMark.substr(0, mark.size())) return 0;
    // The block ends inside the mark: the next one tells whether it is one.
    if (mark.size() < ByteOrderMark.size()) byteOrderMarkSeen = static_cast<int>(mark.size());
    return mark.size();
}

size_t PgnTextReader::Convert(std::string_view bytes, char* out) {
    // Runs between the characters that change are moved whole, and where out is bytes itself,
    // text without them not at all: the splitting of big files reads every byte here.
    size_t end = 0;
    size_t at = 0;
    size_t markPassedAt = std::string_view::npos; // in out, after a line end
    while (at < bytes.size()) {
        const size_t special = FindFirstOfBytes<'\r', '\0', CtrlZ, ByteOrderMark[0]>(bytes, at);
        if (out + end != bytes.data() + at)
            std::memmove(out + end, bytes.data() + at, special - at);
        end += special - at;
        if (special == bytes.size()) break;
        // A CR LF, at every line of most files, first.
        if (bytes[special] == '\r' && special + 1 < bytes.size() && bytes[special + 1] == '\n') {
            out[end++] = '\n';
            at = special + 2;
            continue;
        }
        at = special + 1;
        switch (bytes[special]) {
        case CtrlZ:
            ended = true;
            return end;
        case '\0':
            Record(convertedBefore + end, TextChange::Kind::Nul);
            out[end++] = ' ';
            break;
        case ByteOrderMark[0]:
            // One mark at the start of a line is dropped; any other is text.
            if (const size_t mark = end > 0 && out[end - 1] == '\n' && end != markPassedAt
                                        ? ByteOrderMarkAt(bytes, special)
                                        : 0) {
                at = special + mark;
                markPassedAt = end;
                if (mark == ByteOrderMark.size())
                    Record(convertedBefore + end, TextChange::Kind::ByteOrderMark);
            } else {
                out[end++] = bytes[special];
            }
            break;
        default:
            out[end++] = '\n';
            if (at == bytes.size())
                afterCarriageReturn = true;
            else if (bytes[at] == '\n')
                ++at;
            break;
        }
    }
    if (end > 0)
        atLineStart = byteOrderMarkSeen > 0 || (out[end - 1] == '\n' && end != markPassedAt);
    return end;
}

std::string_view PgnTextReader::Read(std::string_view bytes) {
    text.clear();
    if (ended) return text;
    std::string_view heldBack;
    bytes.remove_prefix(TakeLineStart(bytes, heldBack));
    text.resize(heldBack.size() + bytes.size());
    heldBack.copy(text.data(), heldBack.size());
    convertedBefore = heldBack.size();
    text.resize(heldBack.size() + Convert(bytes, text.data() + heldBack.size()));
    emitted += text.size();
    return text;
}

void PgnTextReader::ReadInPlace(std::string& text, size_t from) {
    if (ended) {
        text.resize(from);
        return;
    }
    std::string_view heldBack;
    const size_t taken = TakeLineStart(std::string_view(text).substr(from), heldBack);
    if (taken > 0 || !heldBack.empty()) text.replace(from, taken, heldBack);
    const size_t blockStart = from;
    from += heldBack.size();
    convertedBefore = heldBack.size();
    char* const start = text.data() + from;
    text.resize(from + Convert(std::string_view(start, text.size() - from), start));
    emitted += text.size() - blockStart;
}

std::string_view PgnTextReader::Finish() {
    text.clear();
    text.assign(ByteOrderMark.substr(0, static_cast<size_t>(byteOrderMarkSeen)));
    byteOrderMarkSeen = 0;
    atLineStart = false;
    ended = true;
    emitted += text.size();
    return text;
}

void PgnGameSplitter::Feed(std::string_view bytes) {
    FeedText(reader.Read(bytes));
}

void PgnGameSplitter::Finish() {
    FeedText(reader.Finish());
    if (mode == Mode::TagLineProbe) {
        if (probe.CompleteAtEndOfFile())
            EndBeforeTagLine();
        else
            RereadProbedLine();
    }
    // A comment that the end of the file leaves open was left open before the tag line.
    if (mode == Mode::QuotedGame) EndBeforeTagLine();
    // With no tag pair after it, the text is the file's only game.
    preamble = false;
    // A file of blanks alone holds no game.
    if (std::all_of(game.begin(), game.end(), [](char c) { return Contains(PgnWhitespace, c); }))
        return;
    EndGame();
}

void PgnGameSplitter::FeedText(std::string_view text) {
    // Where the reading fails, no view into the block outlives it.
    struct DropUnheld {
        PgnGameSplitter& splitter;
        ~DropUnheld() { splitter.unheld = {}; }
    } dropUnheld{*this};
    size_t at = 0;
    while (at < text.size()) {
        switch (mode) {
        case Mode::TagSection:
            at = ReadTagSection(text, at);
            break;
        case Mode::Movetext:
            at = ReadMovetext(text, at);
            break;
        case Mode::BraceComment:
            at = ReadBraceComment(text, at);
            break;
        case Mode::LineComment:
            at = ReadLineComment(text, at);
            break;
        case Mode::TagLineProbe:
            at = ReadProbedLine(text, at);
            break;
        case Mode::QuotedGame:
            at = ReadQuotedGame(text, at);
            break;
        }
    }
    // What is left of the game in progress is held before the block goes.
    Hold();
}

size_t PgnGameSplitter::ReadTagSection(std::string_view text, size_t from) {
    const size_t at = tags.SkipToMovetext(text, from);
    // Between tag pairs there are only blanks: anything else was a tag pair.
    if (preamble && FindFirstOf(text.substr(0, at), from, NotPgnWhitespace) < at) preamble = false;
    Append(text.substr(from, at - from));
    // The character that starts the movetext is read again as movetext.
    if (at < text.size()) {
        mode = Mode::Movetext;
        movetextAt = GameSize();
    }
    return at;
}

size_t PgnGameSplitter::ReadMovetext(std::string_view text, size_t from) {
    const size_t stop = FindFirstOfBytes<'[', '{', ';'>(text, from);
    if (preamble) ReadPreambleMovetext(text.substr(from, stop - from));
    Append(text.substr(from, stop - from));
    if (stop == text.size()) return stop;
    if (text[stop] == '[') {
        EndGame(); // the bracket is read again as the start of the next game
        return stop;
    }
    Take(text.substr(stop, 1));
    mode = text[stop] == '{' ? Mode::BraceComment : Mode::LineComment;
    return stop + 1;
}

size_t PgnGameSplitter::ReadBraceComment(std::string_view text, size_t from) {
    const size_t stop = FindFirstOfBytes<'}', '['>(text, from);
    Append(text.substr(from, stop - from));
    if (stop == text.size()) return stop;
    if (text[stop] == '}') {
        mode = Mode::Movetext;
    } else if (GameSize() > 0 && GameBack() == '\n') {
        probeStart = GameSize();
        probe = TagLineRecognizer();
        mode = Mode::TagLineProbe;
    }
    Take(text.substr(stop, 1));
    return stop + 1;
}

size_t PgnGameSplitter::ReadLineComment(std::string_view text, size_t from) {
    const size_t stop = FindFirstOfBytes<'\n'>(text, from);
    Append(text.substr(from, stop - from));
    if (stop == text.size()) return stop;
    Take(text.substr(stop, 1));
    mode = Mode::Movetext;
    return stop + 1;
}

size_t PgnGameSplitter::ReadProbedLine(std::string_view text, size_t from) {
    for (size_t at = from; at < text.size(); ++at) {
        Take(text.substr(at, 1));
        switch (probe.Read(text[at])) {
        case TagLineRecognizer::Verdict::Pending:
            // A line longer than a game may be is taken for comment text, which is then cut.
            if (GameSize() - probeStart > longestGame) {
                RereadProbedLine();
                return at + 1;
            }
            continue;
        case TagLineRecognizer::Verdict::WholeTagPair:
            quoted = QuotedGameScan();
            mode = Mode::QuotedGame;
            return at + 1;
        case TagLineRecognizer::Verdict::NotTagPair:
            RereadProbedLine();
            return at + 1;
        }
    }
    return text.size();
}

PgnGameSplitter::QuotedGameScan::Verdict
PgnGameSplitter::QuotedGameScan::Read(std::string_view text, size_t& at) {
    if (!inMovetext) {
        at = tags.SkipToMovetext(text, at);
        if (at == text.size()) return Verdict::Pending;
        inMovetext = true;
    }
    at = FindFirstOfBytes<'[', '{', '}'>(text, at);
    if (at == text.size()) return Verdict::Pending;
    return text[at] == '}' ? Verdict::CommentCloses : Verdict::GameBegins;
}

size_t PgnGameSplitter::ReadQuotedGame(std::string_view text, size_t from) {
    size_t at = from;
    const QuotedGameScan::Verdict verdict = quoted.Read(text, at);
    // A quoted game longer than a game may be is no quote.
    if (GameSize() + (at - from) > longestGame) {
        EndBeforeTagLine();
        return from;
    }
    Append(text.substr(from, at - from));
    switch (verdict) {
    case QuotedGameScan::Verdict::Pending:
        break;
    case QuotedGameScan::Verdict::CommentCloses:
        Take(text.substr(at, 1));
        mode = Mode::Movetext;
        return at + 1;
    case QuotedGameScan::Verdict::GameBegins:
        EndBeforeTagLine();
        break;
    }
    return at;
}

void PgnGameSplitter::EndBeforeTagLine() {
    Hold();
    HandOver(std::string_view(game).substr(0, probeStart));
    cutShort = false;
    cutTags.clear();
    lineEndsDropped = 0;
    const std::string rest = game.substr(probeStart);
    game.clear();
    tags = TagSectionScanner();
    mode = Mode::TagSection;
    FeedText(rest);
}

bool PgnGameSplitter::EndsGameBefore(std::string_view next) const {
    if (next.empty() || next[0] != '[') return false;
    if (mode == Mode::Movetext) return true;
    // Inside a brace comment, only a line that is a whole tag pair ends the game, and only
    // when the comment was left open: else the next text goes on with this game.
    if (mode != Mode::BraceComment || game.empty() || game.back() != '\n') return false;
    TagLineRecognizer line;
    for (size_t at = 1; at < next.size(); ++at) {
        const auto verdict = line.Read(next[at]);
        if (verdict == TagLineRecognizer::Verdict::Pending) continue;
        if (verdict != TagLineRecognizer::Verdict::WholeTagPair) return false;
        QuotedGameScan scan;
        size_t from = at + 1;
        return scan.Read(next, from) == QuotedGameScan::Verdict::GameBegins;
    }
    return false;
}

void PgnGameSplitter::ReadPreambleMovetext(std::string_view text) {
    for (size_t at = 0; at < text.size() && preamble; ++at) {
        const char c = text[at];
        const bool lineStart =
            at == 0 ? GameSize() == 0 || GameBack() == '\n' : text[at - 1] == '\n';
        if (inPreambleEscape)
            inPreambleEscape = c != '\n';
        else if (c == '%' && lineStart)
            inPreambleEscape = true;
        else if (!Contains(PgnWhitespace, c))
            preamble = false;
    }
}

void PgnGameSplitter::HandOver(std::string_view text) {
    if (preamble) {
        preamble = false;
        if (preambleSink) preambleSink(text);
        return;
    }
    sink(text);
}

void PgnGameSplitter::Append(std::string_view text) {
    if (GameSize() + text.size() <= longestGame) {
        Take(text);
        return;
    }
    Hold();
    if (game.empty() && text.empty()) return;
    // Only the last character is kept: what ends the game is told by it and by the mode. The
    // text is not appended first and the held text is let go, so that a game never holds much
    // more than the limit.
    const char last = text.empty() ? game.back() : text.back();
    if (!cutShort && mode != Mode::TagSection) cutTags.assign(game, 0, movetextAt);
    lineEndsDropped += CountLineFeeds(game) + CountLineFeeds(text) - (last == '\n');
    std::string(1, last).swap(game);
    cutShort = true;
}

void PgnGameSplitter::Take(std::string_view text) {
    if (unheld.empty()) {
        unheld = text;
    } else if (unheld.data() + unheld.size() == text.data()) {
        unheld = std::string_view(unheld.data(), unheld.size() + text.size());
    } else {
        Hold();
        unheld = text;
    }
}

void PgnGameSplitter::Hold() {
    game.append(unheld);
    unheld = {};
}

void PgnGameSplitter::EndGame() {
    if (game.empty()) {
        HandOver(unheld);
        unheld = {};
    } else {
        Hold();
        HandOver(game);
    }
    cutShort = false;
    cutTags.clear();
    lineEndsDropped = 0;
    game.clear();
    tags = TagSectionScanner();
    mode = Mode::TagSection;
}

void PgnGameSplitter::RereadProbedLine() {
    Hold();
    // The line is comment text after all. The probe ended at its first line feed at the latest,
    // so the characters read again begin no line and start no new probe.
    const std::string rest = game.substr(probeStart + 1);
    game.resize(probeStart + 1);
    mode = Mode::BraceComment;
    FeedText(rest);
}
