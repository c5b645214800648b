#include "main_line_check.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "annotations.h"
#include "check_board.h"
#include "main_line.h"
#include "move_text.h"
#include "token_cut.h"
#include "zubmain.h"

namespace {

enum class TokenKind : uint8_t { Move, MoveNumber, Result };

// Left uninitialised until cut: a game's pass is too short to clear them all first.
struct Token {
    size_t offset;
    // Up to a NUL, where the engine's terminated copy of the token ends.
    size_t length;
    // The engine's made token loses its promotion suffix, but a move is no result either way.
    TokenKind kind;
    int number;    // TokenNumber
    bool readMove; // move holds the usual form it was read in as it was cut
    TextMove move;
};

inline TokenKind KindOf(std::string_view token) {
    if (PTermToken(token)) return TokenKind::Result;
    return IsMoveNumber(token) ? TokenKind::MoveNumber : TokenKind::Move;
}

// What the later cuts ask of each byte, in one lookup.
enum ByteClass : uint8_t {
    TokenEnd = 1,
    PassedOver = 2, // the later cuts' separators among them
    AnnotationStart = 4,
    Nul = 8,
};
// The cut's separators are what the engine's gathering of annotations passes over, so that the
// gap behind a token is passed over in one go.
static_assert(LaterCutSeparators == PassedOverBetweenTokens);

constexpr std::array<uint8_t, 256> ByteClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (size_t c = 0; c < classes.size(); ++c) {
        classes[c] = static_cast<uint8_t>(
            (LaterCutTokenEnds[c] ? TokenEnd : 0) | (PassedOverBetweenTokens[c] ? PassedOver : 0) |
            (AnnotationOrPassedOver[c] && !PassedOverBetweenTokens[c] ? AnnotationStart : 0) |
            (c == '\0' ? Nul : 0));
    }
    return classes;
}();
uint8_t ClassOf(char c) {
    return ByteClasses[static_cast<unsigned char>(c)];
}

// A move number as the later cuts read it: decimal digits up to a token's end, with more text
// behind them. Gives how many digits, 0 for any other token; the number saturates as
// TokenNumber's does.
size_t ReadMoveNumber(std::string_view text, size_t from, int& number) {
    const char* const at = text.data() + from;
    const size_t left = text.size() - from;
    long long value = 0;
    size_t digits = 0;
    for (; digits < left && at[digits] >= '0' && at[digits] <= '9'; ++digits)
        value = std::min<long long>(value * 10 + (at[digits] - '0'), INT_MAX);
    if (digits == 0 || digits == left || !(ClassOf(at[digits]) & TokenEnd)) return 0;
    number = static_cast<int>(value);
    return digits;
}

// Where a token that is not read at once ends, as the later cuts end it; seen gathers the
// classes of its bytes.
size_t CutTokenEnd(std::string_view text, size_t from, uint8_t& seen) {
    const char* const data = text.data();
    const size_t size = text.size();
    size_t end = from + 1;
    seen = ClassOf(data[from]);
    if (Contains(SelfDelimiting, data[from])) return end;
    for (; end < size; ++end) {
        const uint8_t c = ClassOf(data[end]);
        if (c & TokenEnd) break;
        seen |= c;
    }
    return end;
}

// Where the next token begins behind one that ends at from: past the separators, and the
// annotations that the engine passes over or overwrites.
size_t PassOverGap(std::string_view text, size_t from) {
    const char* const data = text.data();
    const size_t size = text.size();
    // Most gaps are one separator, or two behind a move number, before the next token.
    if (from + 2 < size && (ClassOf(data[from]) & PassedOver)) {
        if (!(ClassOf(data[from + 1]) & (PassedOver | AnnotationStart))) return from + 1;
        if ((ClassOf(data[from + 1]) & PassedOver) &&
            !(ClassOf(data[from + 2]) & (PassedOver | AnnotationStart)))
            return from + 2;
    }
    size_t after = from;
    while (after < size && (ClassOf(data[after]) & PassedOver)) ++after;
    if (after < size && (ClassOf(data[after]) & AnnotationStart))
        after = PassOverAnnotations(text, after);
    return after;
}

// The replay follows the count a few tokens behind, so that only the tokens between them are
// held, however long the game; few enough that setting up their moves' readings costs little.
constexpr size_t HeldTokens = 32;

// Twin of the engine's count and replay in one pass, for speed; main_line_check_test holds both.
class MainLinePass {
  public:
    MainLinePass(std::string_view movetext, const GameStart& start)
        : text(movetext), start(start), board(start.setUp.position) {}

    MainLineVerdict Run() {
        MainLineVerdict verdict;
        CutFirst();
        CountedTokens counted{*this};
        verdict.count =
            CountHalfMoves(counted, start.setUp.fullMoveNumber, start.BlackFirst(), verdict.code);
        if (!cutsOver) verdict.countEnd = Last().offset;
        if (verdict.code != CountNoError) return verdict;
        // The count includes the result token.
        while (replaying && halfMoveDue <= verdict.count - 1) Replay();
        if (failed != 0 && failed <= verdict.count - 1) {
            verdict.failed = failed;
            verdict.failedAt = failedAt;
        }
        return verdict;
    }

  private:
    // The count's tokens: the one cut last.
    struct CountedTokens {
        MainLinePass& pass;
        bool Any() const { return !pass.cutsOver; }
        bool IsResult() const { return pass.Last().kind == TokenKind::Result; }
        int Number() const { return pass.Last().number; }
        void Next() { pass.CutNext(); }
    };
    // The replay's tokens: those held from its current one on.
    struct ReplayedTokens {
        MainLinePass& pass;
        bool Any() const { return pass.current < pass.cuts; }
        bool IsResult() const { return Current().kind == TokenKind::Result; }
        bool IsMoveNumber() const { return Current().kind == TokenKind::MoveNumber; }
        void Next() {
            if (Any()) ++pass.current;
        }
        const Token& Current() const { return pass.held[pass.current % HeldTokens]; }
    };

    void CutFirst() {
        // Annotations before the first token are overwritten before it is cut, and the first
        // cut does not pass over all that they may leave: the rare text that has any is cut
        // from a copy with them overwritten, as the engine cuts it.
        const size_t first = PassOverAnnotations(text, 0);
        if (std::any_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(first),
                        [](char c) { return !Contains(PassedOverBetweenTokens, c); })) {
            blanked.assign(text);
            GatherAnnotations(blanked, 0, nullptr);
            text = blanked;
        }
        size_t position = 0, offset = 0, length = 0;
        if (!FindToken(text, position, FirstCutSeparators, FirstCutTokenEnds, offset, length)) {
            cutsOver = true;
            return;
        }
        uint8_t seen = 0;
        for (size_t at = offset; at < offset + length; ++at) seen |= ClassOf(text[at]);
        next = PassOverAnnotations(text, position);
        Keep(offset, length, seen & Nul);
    }

    // Most tokens are move numbers and moves in their usual forms: these are read as they are
    // cut, in one pass over their characters. Gives false for any other token, which is then cut
    // and read apart.
    bool ReadAtOnce(size_t from, Token& token) const {
        const char* const at = text.data() + from;
        const size_t left = text.size() - from;
        if (at[0] >= '0' && at[0] <= '9') {
            token.length = ReadMoveNumber(text, from, token.number);
            if (token.length == 0) return false;
            token.kind = TokenKind::MoveNumber;
            token.readMove = false;
            return true;
        }
        // The usual forms are read up to five characters on.
        if (left < 5) return false;
        token.move = TextMove{};
        if (!move_text_detail::ReadUsualForm(move_text_detail::DelimitedText{at, &LaterCutTokenEnds},
                                             token.move))
            return false;
        token.length = token.move.length;
        token.kind = TokenKind::Move;
        token.number = 0; // a usual form begins with a letter
        token.readMove = true;
        return true;
    }

    // Where the cut before left the text, a token begins, past the separators and annotations
    // that the engine passes over or overwrites.
    void CutNext() {
        const size_t from = next;
        if (from >= text.size()) {
            cutsOver = true;
            return;
        }
        Token& token = NextSlot();
        size_t end;
        if (ReadAtOnce(from, token)) {
            token.offset = from;
            ++cuts;
            end = from + token.length;
        } else {
            uint8_t seen = 0;
            end = CutTokenEnd(text, from, seen);
            Keep(from, end - from, seen & Nul);
        }
        next = PassOverGap(text, end);
    }

    // The slot of the token cut next; the replay goes on before a token it still needs would be
    // overwritten.
    Token& NextSlot() {
        if (replaying && cuts - current >= HeldTokens) ReplayHeld();
        return held[cuts % HeldTokens];
    }

    void Keep(size_t offset, size_t length, bool holdsNul) {
        if (holdsNul) {
            const void* nul = std::memchr(text.data() + offset, '\0', length);
            if (nul)
                length = static_cast<size_t>(static_cast<const char*>(nul) - text.data()) - offset;
        }
        Token& token = NextSlot();
        token.offset = offset;
        token.length = length;
        const std::string_view written = text.substr(offset, length);
        token.kind = KindOf(written);
        token.number = TokenNumber(written);
        token.readMove = false;
        ++cuts;
    }
    const Token& Last() const { return held[(cuts - 1) % HeldTokens]; }

    // Replays the half-moves whose tokens are all cut already.
    void ReplayHeld() {
        // A half-move's token is at most two on from the replay's current one.
        while (replaying && current + 2 < cuts) Replay();
    }

    // Takes the next move as the engine's GetNextMove does and makes it.
    void Replay() {
        const int halfMove = halfMoveDue++;
        ReplayedTokens tokens{*this};
        if (!TakeNextMove(tokens, engineHalfMove)) {
            Fail(halfMove, std::nullopt);
            return;
        }
        const Token& move = held[current % HeldTokens];
        if (!Make(move)) Fail(halfMove, move.offset);
    }

    bool Make(const Token& move) {
        if (move.readMove) return board.MakeUsualMove(move.move) != 0;
        return board.MakeStringMove(text.substr(move.offset, move.length)) != 0;
    }

    void Fail(int halfMove, std::optional<size_t> at) {
        failed = halfMove;
        failedAt = at;
        replaying = false;
    }

    std::string_view text;
    const GameStart& start;
    std::string blanked; // the text with its leading annotations overwritten, when it has any
    size_t next = 0;     // where the next token begins
    bool cutsOver = false;
    size_t cuts = 0; // tokens cut so far
    // The tokens cut last: the count's current one, and those from the replay's current one on.
    std::array<Token, HeldTokens> held;
    size_t current = 0; // the replay's current token, counted from the first
    bool replaying = true;
    int halfMoveDue = 1;
    int engineHalfMove = 1; // as the engine's GetNextMove counts
    CheckBoard board;
    int failed = 0;
    std::optional<size_t> failedAt;
};

// Most games are written "12. Nf3 Nf6" from their first move number to their result, with
// comments between the tokens at most: for these the count and the replay take the same tokens,
// and a game is counted and replayed at once, as it is read.
// Fast twin of MainLinePass for usual games, for speed; main_line_check_test holds both equal.
class UsualLine {
  public:
    UsualLine(std::string_view movetext, const GameStart& start)
        : text(movetext), start(start), board(start.setUp.position) {}

    // The verdict of a sound game written the usual way; none for any other game, which
    // MainLinePass then checks from its start.
    std::optional<MainLineVerdict> Run() {
        int moveNumber = start.setUp.fullMoveNumber;
        // Far below where the count's slots would overflow, whatever the text's length.
        constexpr int LastMoveNumber = 100'000'000;
        if (moveNumber < 1 || moveNumber > LastMoveNumber) return std::nullopt;
        size_t at = FirstToken();
        int number = 0;
        if (!ReadFirstNumber(at, number) || number != moveNumber) return std::nullopt;
        int made = 0;
        // The replay takes the token behind the first move number as the first move, whatever
        // it is: a repeated number is no move there.
        Step step = TakeMove(at);
        if (start.BlackFirst()) {
            for (;;) {
                if (step != Step::Taken) break;
                ++made;
                if (++moveNumber > LastMoveNumber) return std::nullopt;
                if ((step = TakeNumber(at, moveNumber)) != Step::Taken) break;
                if ((step = TakeMove(at)) != Step::Taken) break;
                ++made;
                step = TakeBlackMove(at, moveNumber);
            }
        } else {
            for (;;) {
                if (step != Step::Taken) break;
                ++made;
                if ((step = TakeBlackMove(at, moveNumber)) != Step::Taken) break;
                ++made;
                if (++moveNumber > LastMoveNumber) return std::nullopt;
                if ((step = TakeNumber(at, moveNumber)) != Step::Taken) break;
                step = TakeMove(at);
            }
        }
        if (step == Step::Refused || !EndsWithResult(at)) return std::nullopt;
        MainLineVerdict verdict;
        verdict.count = made + 1;
        return verdict;
    }

  private:
    // A token taken as the count and the replay take it; another token that may be the
    // result; or one that they may take otherwise.
    enum class Step { Taken, Other, Refused };

    size_t FirstToken() const {
        size_t at = 0;
        while (at < text.size() && Contains(FirstCutSeparators, text[at])) ++at;
        return at;
    }

    // The first token cut as CutFirst cuts it, when it is a move number.
    bool ReadFirstNumber(size_t& at, int& number) const {
        const size_t from = at;
        long long value = 0;
        size_t end = from;
        for (; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end)
            value = std::min<long long>(value * 10 + (text[end] - '0'), INT_MAX);
        if (end == from || end == text.size() || !Contains(FirstCutTokenEnds, text[end]))
            return false;
        number = static_cast<int>(value);
        if (Contains(FirstCutSeparators, text[end])) ++end;
        at = PassOverAnnotations(text, end);
        return true;
    }

    Step TakeNumber(size_t& at, int moveNumber) const {
        if (at >= text.size() || text[at] < '0' || text[at] > '9') return Step::Other;
        int number = 0;
        const size_t digits = ReadMoveNumber(text, at, number);
        if (digits == 0) return Step::Other;
        if (number != moveNumber) return Step::Refused;
        at = PassOverGap(text, at + digits);
        return Step::Taken;
    }

    // Black's move, perhaps behind its move number repeated, as in "12. e4 {good} 12... e5".
    Step TakeBlackMove(size_t& at, int moveNumber) {
        if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            int number = 0;
            if (const size_t digits = ReadMoveNumber(text, at, number); digits != 0) {
                // Another number is a move to the count but none to the replay.
                if (number != moveNumber) return Step::Refused;
                at = PassOverGap(text, at + digits);
                return TakeMove(at) == Step::Taken ? Step::Taken : Step::Refused;
            }
        }
        return TakeMove(at);
    }

    // A move, made on the board: in its usual form as it is read, else cut and read apart.
    Step TakeMove(size_t& at) {
        const size_t size = text.size();
        if (at >= size) return Step::Other;
        const char* const data = text.data() + at;
        if (size - at >= 5) {
            TextMove move;
            if (move_text_detail::ReadUsualForm(
                    move_text_detail::DelimitedText{data, &LaterCutTokenEnds}, move)) {
                if (!board.MakeUsualMove(move)) return Step::Refused;
                at = PassOverGap(text, at + move.length);
                return Step::Taken;
            }
        }
        // Castling, the other move of nearly every game, as the whole reading would read it.
        if (size - at >= 6 && data[0] == 'O' && data[1] == '-' && data[2] == 'O') {
            const bool kingSide = ClassOf(data[3]) & TokenEnd;
            if (kingSide || (data[3] == '-' && data[4] == 'O' && (ClassOf(data[5]) & TokenEnd))) {
                if (!board.MakeCastling(kingSide, 0)) return Step::Refused;
                at = PassOverGap(text, at + (kingSide ? 3 : 5));
                return Step::Taken;
            }
        }
        // A token that begins with a digit is a move only when it numbers none, as "0-0" does.
        const char first = data[0];
        if ((first >= '1' && first <= '9') || first == '*' || Contains(SelfDelimiting, first))
            return Step::Other;
        int number = 0;
        if (first == '0' && ReadMoveNumber(text, at, number) != 0) return Step::Other;
        uint8_t seen = 0;
        const size_t end = CutTokenEnd(text, at, seen);
        if (seen & Nul) return Step::Refused;
        const std::string_view token = text.substr(at, end - at);
        if (PTermToken(token)) return Step::Other;
        if (!board.MakeStringMove(token)) return Step::Refused;
        at = PassOverGap(text, end);
        return Step::Taken;
    }

    // Whether the token at at is a result with nothing behind it.
    bool EndsWithResult(size_t at) const {
        if (at >= text.size() || Contains(SelfDelimiting, text[at])) return false;
        uint8_t seen = 0;
        const size_t end = CutTokenEnd(text, at, seen);
        return !(seen & Nul) && PTermToken(text.substr(at, end - at)) &&
               PassOverGap(text, end) >= text.size();
    }

    std::string_view text;
    const GameStart& start;
    CheckBoard board;
};

} // namespace

MainLineVerdict CheckMainLine(std::string_view movetext, const GameStart& start) {
    if (const std::optional<MainLineVerdict> usual = UsualLine(movetext, start).Run())
        return *usual;
    return MainLinePass(movetext, start).Run();
}
