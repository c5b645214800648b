#include "gamesplitter.h"

#include "charset.h"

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

std::string_view PgnTextReader::Read(std::string_view bytes) {
    text.assign(bytes);
    ReadInPlace(text, 0);
    return text;
}

void PgnTextReader::ReadInPlace(std::string& text, size_t from) {
    if (ended) {
        text.resize(from);
        return;
    }
    while (atFileStart && from < text.size()) {
        if (text[from] != ByteOrderMark[byteOrderMarkSeen]) {
            // Only the whole mark is dropped; a mere prefix of it is text.
            text.insert(from, ByteOrderMark.substr(0, byteOrderMarkSeen));
            from += byteOrderMarkSeen;
            atFileStart = false;
        } else {
            text.erase(from, 1);
            atFileStart = ++byteOrderMarkSeen < static_cast<int>(ByteOrderMark.size());
        }
    }
    // Runs between the characters that change are moved whole, and text without them not at
    // all: the splitting of big files reads every byte here.
    const std::string_view view(text);
    char* const data = text.data();
    size_t at = FindFirstOfBytes<'\r', '\0', CtrlZ>(view, from);
    size_t end = at;
    while (at < view.size()) {
        if (view[at] == CtrlZ) {
            ended = true;
            break;
        }
        if (view[at] == '\0') data[end++] = ' ';
        const size_t next = FindFirstOfBytes<'\r', '\0', CtrlZ>(view, at + 1);
        std::memmove(data + end, data + at + 1, next - at - 1);
        end += next - at - 1;
        at = next;
    }
    text.resize(end);
}

std::string_view PgnTextReader::Finish() {
    text.clear();
    if (atFileStart) text.assign(ByteOrderMark.substr(0, byteOrderMarkSeen));
    atFileStart = false;
    ended = true;
    return text;
}

void PgnGameSplitter::Feed(std::string_view bytes) {
    FeedText(reader.Read(bytes));
}

void PgnGameSplitter::Finish() {
    FeedText(reader.Finish());
    if (mode == Mode::TagLineProbe) {
        if (probe.CompleteAtEndOfFile())
            CutBeforeTagLine();
        else
            RereadProbedLine();
    }
    EndGame();
}

void PgnGameSplitter::FeedText(std::string_view text) {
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
        }
    }
}

size_t PgnGameSplitter::ReadTagSection(std::string_view text, size_t from) {
    const size_t at = tags.SkipToMovetext(text, from);
    game.append(text.substr(from, at - from));
    // The character that starts the movetext is read again as movetext.
    if (at < text.size()) mode = Mode::Movetext;
    return at;
}

size_t PgnGameSplitter::ReadMovetext(std::string_view text, size_t from) {
    const size_t stop = FindFirstOfBytes<'[', '{', ';'>(text, from);
    game.append(text.substr(from, stop - from));
    if (stop == text.size()) return stop;
    if (text[stop] == '[') {
        EndGame(); // the bracket is read again as the start of the next game
        return stop;
    }
    game.push_back(text[stop]);
    mode = text[stop] == '{' ? Mode::BraceComment : Mode::LineComment;
    return stop + 1;
}

size_t PgnGameSplitter::ReadBraceComment(std::string_view text, size_t from) {
    const size_t stop = FindFirstOfBytes<'}', '['>(text, from);
    game.append(text.substr(from, stop - from));
    if (stop == text.size()) return stop;
    if (text[stop] == '}') {
        mode = Mode::Movetext;
    } else if (!game.empty() && game.back() == '\n') {
        probeStart = game.size();
        probe = TagLineRecognizer();
        mode = Mode::TagLineProbe;
    }
    game.push_back(text[stop]);
    return stop + 1;
}

size_t PgnGameSplitter::ReadLineComment(std::string_view text, size_t from) {
    const size_t stop = FindFirstOfBytes<'\n'>(text, from);
    game.append(text.substr(from, stop - from));
    if (stop == text.size()) return stop;
    game.push_back('\n');
    mode = Mode::Movetext;
    return stop + 1;
}

size_t PgnGameSplitter::ReadProbedLine(std::string_view text, size_t from) {
    for (size_t at = from; at < text.size(); ++at) {
        game.push_back(text[at]);
        switch (probe.Read(text[at])) {
        case TagLineRecognizer::Verdict::Pending:
            continue;
        case TagLineRecognizer::Verdict::WholeTagPair:
            CutBeforeTagLine();
            return at + 1;
        case TagLineRecognizer::Verdict::NotTagPair:
            RereadProbedLine();
            return at + 1;
        }
    }
    return text.size();
}

bool PgnGameSplitter::EndsGameBefore(std::string_view next) const {
    if (next.empty() || next[0] != '[') return false;
    if (mode == Mode::Movetext) return true;
    // Inside a brace comment, only a line that is a whole tag pair ends the game.
    if (mode != Mode::BraceComment || game.empty() || game.back() != '\n') return false;
    TagLineRecognizer line;
    for (char c : next.substr(1)) {
        const auto verdict = line.Read(c);
        if (verdict != TagLineRecognizer::Verdict::Pending)
            return verdict == TagLineRecognizer::Verdict::WholeTagPair;
    }
    return false;
}

void PgnGameSplitter::EndGame() {
    sink(game);
    game.clear();
    tags = TagSectionScanner();
    mode = Mode::TagSection;
}

void PgnGameSplitter::CutBeforeTagLine() {
    sink(std::string_view(game).substr(0, probeStart));
    game.erase(0, probeStart);
    tags = TagSectionScanner();
    for (char c : game) tags.Read(c);
    mode = Mode::TagSection;
}

void PgnGameSplitter::RereadProbedLine() {
    // The line is comment text after all. The probe ended at its first line feed at the latest,
    // so the characters read again begin no line and start no new probe.
    const std::string rest = game.substr(probeStart + 1);
    game.resize(probeStart + 1);
    mode = Mode::BraceComment;
    FeedText(rest);
}
