/*
 * Replays a game by cutting tokens one at a time out of a private copy of its movetext and handing
 * them to the rules core. Resetting stores where the caller's text lies, copies it into WorkText
 * and cuts the first token; from there GetNextMove picks the token of the next half-move and
 * MakeMove plays it on Board, and SetPositionToMove alternates the two. Annotations are blanked in
 * the copy rather than removed, so an offset found there also holds in the source text. Counting
 * consumes the same tokens as replaying, so the engine has to be rewound between the two.
 */
#include "pape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "annotations.h"
#include "charset.h"
#include "zubmain.h"

namespace {

// Every token is copied: resizing a short string and copying into it costs less than
// assigning to it.
void CopyShort(std::string& to, const char* from, size_t length) {
    to.resize(length);
    std::memcpy(to.data(), from, length);
}

// Where a token ends in the text as written: at a blank, a full stop, an annotation or the
// check, mate and punctuation signs, which the written token takes along.
constexpr CharSet MoveSigns = MakeCharSet("+#!?");
constexpr CharSet WrittenTokenEnd = MakeCharSet(" .\t\n\r{}();$%+#!?");

// The engine's current token, as the count and the replay take them.
class CurrentTokens {
  public:
    explicit CurrentTokens(ParseAndPlayEngine& engine) : engine(engine) {}
    bool Any() const { return engine.GetCurrentToken() != nullptr; }
    bool IsResult() const { return engine.CurrentTokenIsResult(); }
    bool IsMoveNumber() const { return ::IsMoveNumber(engine.GetCurrentToken()); }
    int Number() const { return TokenNumber(engine.GetCurrentToken()); }
    void Next() { engine.GetNextToken(); }

  private:
    ParseAndPlayEngine& engine;
};

} // namespace

ParseAndPlayEngine::ParseAndPlayEngine() {
    Board = Start.setUp.position;
}

void ParseAndPlayEngine::Reset(const char* text, const GameStart& start) {
    // A string_view must not be built from a null pointer, so null becomes the empty text first.
    Reset(std::string_view(text ? text : ""), start);
}

void ParseAndPlayEngine::Reset(std::string_view text, const GameStart& start) {
    Start = start;
    // Only the pointer and the length are kept, so each later rewind reads the caller's characters
    // again.
    SourceText = text.data();
    SourceLength = text.size();
    Reset();
}

void ParseAndPlayEngine::Reset() {
    HalfMove = 1;
    HalfMoveClock = Start.setUp.halfMoveClock;
    MovesMade = 0;
    Board = Start.setUp.position;
    // The copy is made afresh because gathering has blanked the annotations of the last pass;
    // without it a second pass would find none.
    WorkText.assign(SourceText, SourceLength);
    CutPosition = 0;
    if (!WorkText.empty()) Comment.clear();
    CutFirstToken();
}

void ParseAndPlayEngine::CutFirstToken() {
    // Annotations before the first move number belong to the start position, as do those
    // behind it.
    GatherAnnotations(WorkText, 0, CommentOut(), Recorded);
    if (Cut(FirstCutSeparators, FirstCutTokenEnds))
        GatherAnnotations(WorkText, CutPosition, CommentOut(), Recorded);
}

bool ParseAndPlayEngine::Cut(const CharSet& separators, const CharSet& tokenEnds) {
    size_t length = 0;
    if (!FindToken(WorkText, CutPosition, separators, tokenEnds, TokenOffset, length)) {
        CurrentToken = nullptr;
        return false;
    }
    CopyShort(Token, WorkText.data() + TokenOffset, length);
    CurrentToken = Token.data();
    return true;
}

bool ParseAndPlayEngine::GetNextToken() {
    MarkEnd = 0;
    if (!Cut(LaterCutSeparators, LaterCutTokenEnds)) return false;
    // Annotations between the token and an en passant mark are gathered first; those behind the
    // mark are added without clearing Comment, so both end up in it.
    const bool gathered = FillComment();
    if (!Loose || !MayBeEnPassantCapture(Token)) return gathered;
    return PassOverEnPassantMark() || gathered;
}

// Searches with local positions and moves CutPosition only once the whole mark is found, so that
// an "e" with no "p" behind it stays to be cut as the next token.
bool ParseAndPlayEngine::PassOverEnPassantMark() {
    // "e.p." is cut as "e" and "p", "ep" is one token.
    size_t position = CutPosition, offset = 0, length = 0;
    if (!FindToken(WorkText, position, LaterCutSeparators, LaterCutTokenEnds, offset, length))
        return false;
    std::string_view mark(WorkText.data() + offset, length);
    if (mark == "e") {
        size_t second = position, secondOffset = 0, secondLength = 0;
        if (!FindToken(WorkText, second, LaterCutSeparators, LaterCutTokenEnds, secondOffset,
                       secondLength) ||
            std::string_view(WorkText.data() + secondOffset, secondLength) != "p")
            return false;
        position = second;
        offset = secondOffset;
        length = secondLength;
    } else if (mark != "ep") {
        return false;
    }
    CutPosition = position;
    // For "exd6 e.p." beginning at offset 10 the p stands at 17, so this gives 18 and the full
    // stop makes it 19.
    MarkEnd = offset + length;
    if (MarkEnd < WorkText.size() && WorkText[MarkEnd] == '.') ++MarkEnd;
    return MayHoldAnnotations(WorkText, CutPosition) &&
           GatherAnnotations(WorkText, CutPosition, CommentOut(), Recorded);
}

bool ParseAndPlayEngine::FillComment() {
    Comment.clear();
    return MayHoldAnnotations(WorkText, CutPosition) &&
           GatherAnnotations(WorkText, CutPosition, CommentOut(), Recorded);
}

const char* ParseAndPlayEngine::GetCurtok() const {
    return HalfMove == 1 ? "Start" : CurrentToken;
}

std::string_view ParseAndPlayEngine::GetWrittenToken() const {
    if (HalfMove == 1) return "Start";
    if (!CurrentToken) return {};
    const std::string_view source(SourceText, SourceLength);
    return source.substr(TokenOffset, WrittenTokenLength(source, TokenOffset));
}

// In "exf8=Q+ Kh7" from offset 0 the search stops at the plus sign, 6, and the loop takes it
// along, which gives 7. The lower bound of offset + 1 keeps the length from being 0.
size_t WrittenTokenLength(std::string_view movetext, size_t offset) {
    // A stray closing parenthesis is a token of its own. The signs are cut off the move, so
    // a token may follow them straight away, as in 'e4+e5'.
    size_t end = std::max(FindFirstOf(movetext, offset, WrittenTokenEnd), offset + 1);
    while (end < movetext.size() && Contains(MoveSigns, movetext[end])) ++end;
    return end - offset;
}

const char* ExplainError(int code) {
    static constexpr const char* Messages[] = {"No error", "No game result", "Bad move number",
                                               "Moves after game over",
                                               "Bad argument to ExplainError"};
    constexpr int HighestCode = 4;
    // Codes below 0 or above 4 share the last message: -1 and 9 both read entry 4.
    return Messages[code < 0 || code > HighestCode ? HighestCode : code];
}

int ParseAndPlayEngine::CountMoves(int* code) {
    CurrentTokens tokens(*this);
    return CountHalfMoves(tokens, Start.setUp.fullMoveNumber, Start.BlackFirst(), *code);
}

MoveCount CountMoves(std::string_view movetext, const GameStart& start) {
    ParseAndPlayEngine counter;
    // The count looks at no annotation.
    counter.KeepComments(false);
    counter.Reset(movetext, start);
    MoveCount count;
    count.halfMoves = counter.CountMoves(&count.code);
    return count;
}

char* ParseAndPlayEngine::GetNextMove() {
    CurrentTokens tokens(*this);
    TakeNextMove(tokens, HalfMove);
    return CurrentToken;
}

int ParseAndPlayEngine::MakeMove(char* text) {
    if (!text) return 0;
    const std::string_view written(text);
    std::string standard;
    const MadeAs made =
        MakeMoveCountingClock(Board, written, HalfMoveClock, {Start.chess960, false, Loose},
                              NonStandard ? &standard : nullptr);
    // Cut only after the move is made, since written looks into the same buffer and the promotion
    // piece stands behind the sign.
    if (char* promotion = std::strchr(text, '=')) *promotion = '\0';
    if (made == MadeAs::NotMade) return 0;
    ++MovesMade;
    if (NonStandard && (made == MadeAs::Loose || MarkEnd != 0)) {
        NonStandardText note;
        note.halfMove = MovesMade;
        note.at = TokenOffset;
        const std::string_view source = GetSourceText();
        const size_t end = MarkEnd != 0 ? MarkEnd : TokenOffset + std::strlen(text);
        note.written = source.substr(TokenOffset, end - TokenOffset);
        note.standard = made == MadeAs::Loose ? standard : std::string(written);
        NonStandard->push_back(std::move(note));
    }
    return 1;
}

bool ParseAndPlayEngine::CurrentTokenIsResult() {
    if (!CurrentToken) return false;
    if (PTermToken(CurrentToken)) return true;
    if (!Loose) return false;
    const std::string_view standard = StandardResultOf(CurrentToken);
    if (standard.empty()) return false;
    // Only as the last token: elsewhere "1/2" may be a move number.
    size_t position = CutPosition, offset = 0, length = 0;
    if (FindToken(WorkText, position, LaterCutSeparators, LaterCutTokenEnds, offset, length))
        return false;
    // The same token may be asked about more than once; comparing offsets with the last entry
    // keeps it from being recorded twice.
    if (NonStandard && (NonStandard->empty() || NonStandard->back().at != TokenOffset))
        NonStandard->push_back({NonStandardText::Kind::Result, MovesMade + 1, TokenOffset,
                                CurrentToken, std::string(standard)});
    return true;
}

int ParseAndPlayEngine::SetPositionToMove(int n) {
    // HalfMove is the half-move to be made next, so after ten moves it is 11: a request for 12
    // plays two more, while one for 8, or for 10 again, starts over.
    if (HalfMove > n) Reset();
    // A start that cannot be played fails at its first half-move, while standing at the start
    // itself, n = 0, succeeds.
    if (!Start.Playable()) return n > 0 ? HalfMove : 0;
    for (int i = HalfMove; i <= n; ++i) {
        if (!MakeMove(GetNextMove())) return i;
    }
    return 0;
}
