#include "pape.h"

#include <algorithm>
#include <climits>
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

// The tokens that a rewind hands out again instead of cutting them anew.
constexpr size_t KeptTokenLength = 32;
constexpr size_t KeptTokensAtMost = size_t{1} << 16;

// The first cut, at the start of the text, knows fewer separators than the later ones.
constexpr CharSet FirstCutSeparators = MakeCharSet(" .!?\t\n");
constexpr CharSet LaterCutSeparators = MakeCharSet(" .+#!?\t\n\r");
// Where a token ends in the text as written: at a blank, a full stop, an annotation or the
// check, mate and punctuation signs, which the written token takes along.
constexpr CharSet MoveSigns = MakeCharSet("+#!?");
constexpr CharSet WrittenTokenEnd = MakeCharSet(" .\t\n\r{}();$%+#!?");
// These end a token written against them, as in 'e4{good}' or 'e5(1... c5)', and stay in the
// text: all but the closing parenthesis begin an annotation behind the token.
constexpr CharSet SelfDelimiting = MakeCharSet("{()$;");

constexpr CharSet TokenEnds(const CharSet& separators) {
    CharSet ends = separators;
    for (size_t c = 0; c < ends.size(); ++c) ends[c] = ends[c] || SelfDelimiting[c];
    return ends;
}
constexpr CharSet FirstCutTokenEnds = TokenEnds(FirstCutSeparators);
constexpr CharSet LaterCutTokenEnds = TokenEnds(LaterCutSeparators);

// Finds the token that begins at or after position in text: where it begins into offset, its
// length into length. Returns false when only separators are left. Position moves behind the
// separator that ends the token, or onto the self-delimiting character; such a character met
// first is a token of its own.
bool FindToken(std::string_view text, size_t& position, const CharSet& separators,
               const CharSet& tokenEnds, size_t& offset, size_t& length) {
    const size_t size = text.size();
    size_t at = position;
    while (at < size && Contains(separators, text[at])) ++at;
    if (at == size) {
        position = size;
        return false;
    }
    const size_t start = at;
    offset = start;
    at = Contains(SelfDelimiting, text[at]) ? at + 1 : FindFirstOf(text, at, tokenEnds);
    length = at - start;
    position = at < size && Contains(separators, text[at]) ? at + 1 : at;
    return true;
}

} // namespace

bool PTermToken(const char* text) {
    // Asked of every token, so most are turned away by their first character, and move numbers,
    // which begin with 1 as often as not, by their second.
    switch (text[0]) {
    case '*':
        return text[1] == '\0';
    case '0':
        return text[1] == '-' && text[2] == '1' && text[3] == '\0';
    case '1':
        if (text[1] == '-') return text[2] == '0' && text[3] == '\0';
        return text[1] == '/' && std::strcmp(text + 2, "2-1/2") == 0;
    default:
        return false;
    }
}

ParseAndPlayEngine::ParseAndPlayEngine() {
    Board = Start.setUp.position;
}

void ParseAndPlayEngine::Reset(const char* text, const GameStart& start) {
    Reset(std::string_view(text ? text : ""), start);
}

void ParseAndPlayEngine::Reset(std::string_view text, const GameStart& start) {
    Start = start;
    SourceText = text.data();
    SourceLength = text.size();
    CutsKept = false;
    Reset();
}

void ParseAndPlayEngine::Reset() {
    HalfMove = 1;
    HalfMoveClock = Start.setUp.halfMoveClock;
    MovesMade = 0;
    Board = Start.setUp.position;
    if (CutsKept && !KeepsComments && !Recorded) {
        TakeCut(0);
        return;
    }
    WorkText.assign(SourceText, SourceLength);
    CutPosition = 0;
    if (!WorkText.empty()) Comment.clear();
    CutsKept = !KeepsComments && !Recorded;
    Cuts.clear();
    CutIndex = 0;
    CutFirstToken();
}

void ParseAndPlayEngine::CutFirstToken() {
    // Annotations before the first move number belong to the start position, as do those
    // behind it.
    GatherAnnotations(WorkText, 0, CommentOut(), Recorded);
    if (!Cut(FirstCutSeparators, FirstCutTokenEnds)) return;
    const bool annotated = GatherAnnotations(WorkText, CutPosition, CommentOut(), Recorded);
    if (CutsKept) Cuts.back().annotated = annotated;
}

bool ParseAndPlayEngine::Cut(const CharSet& separators, const CharSet& tokenEnds) {
    size_t length = 0;
    if (!FindToken(WorkText, CutPosition, separators, tokenEnds, TokenOffset, length)) {
        CurrentToken = nullptr;
        return false;
    }
    if (!CutsKept || KeepsComments || !KeepCut(length)) {
        CopyShort(Token, WorkText.data() + TokenOffset, length);
        CurrentToken = Token.data();
    }
    return true;
}

bool ParseAndPlayEngine::KeepCut(size_t length) {
    // Moves and move numbers are short, and a game has some hundreds of them: a text of other
    // tokens is cut anew at each rewind, so that what is kept stays small.
    if (length > KeptTokenLength || Cuts.size() >= KeptTokensAtMost) {
        CutsKept = false;
        return false;
    }
    const size_t at = Cuts.empty() ? 0 : Cuts.back().token + Cuts.back().length + 1;
    if (CutTokens.size() < at + length + 1)
        CutTokens.resize(std::max(2 * CutTokens.size(), at + length + 1));
    std::memcpy(CutTokens.data() + at, WorkText.data() + TokenOffset, length);
    CutTokens[at + length] = '\0';
    Cuts.push_back({at, length, TokenOffset, false});
    CutIndex = Cuts.size() - 1;
    CurrentToken = CutTokens.data() + at;
    return true;
}

void ParseAndPlayEngine::TakeCut(size_t index) {
    CutIndex = index;
    if (index >= Cuts.size()) {
        CurrentToken = nullptr;
        return;
    }
    CurrentToken = CutTokens.data() + Cuts[index].token;
    TokenOffset = Cuts[index].offset;
}

bool ParseAndPlayEngine::GetNextToken() {
    if (!CutsKept || KeepsComments) return CutNextToken();
    if (!CurrentToken) return false; // none is left, as a cut would find again
    if (CutIndex + 1 < Cuts.size()) {
        TakeCut(CutIndex + 1);
        return Cuts[CutIndex].annotated;
    }
    if (!Cut(LaterCutSeparators, LaterCutTokenEnds)) {
        CutIndex = Cuts.size();
        return false;
    }
    const bool annotated = FillComment();
    if (CutsKept) Cuts.back().annotated = annotated;
    return annotated;
}

bool ParseAndPlayEngine::CutNextToken() {
    return Cut(LaterCutSeparators, LaterCutTokenEnds) && FillComment();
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

size_t WrittenTokenLength(std::string_view movetext, size_t offset) {
    // A stray closing parenthesis is a token of its own. The signs are cut off the move, so
    // a token may follow them straight away, as in 'e4+e5'.
    size_t end = std::max(FindFirstOf(movetext, offset, WrittenTokenEnd), offset + 1);
    while (end < movetext.size() && Contains(MoveSigns, movetext[end])) ++end;
    return end - offset;
}

namespace {

// The leading decimal number of a token, with an optional sign; 0 when it begins otherwise.
// Numbers too large for an int saturate, as no move number reaches them.
int TokenNumber(const char* token) {
    bool negative = false;
    if (*token == '+' || *token == '-') negative = *token++ == '-';
    long long value = 0;
    for (; *token >= '0' && *token <= '9'; ++token) {
        value = value * 10 + (*token - '0');
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

bool IsMoveNumber(const char* token) {
    for (; *token; ++token) {
        if (*token < '0' || *token > '9') return false;
    }
    return true;
}

const char* ExplainError(int code) {
    static constexpr const char* Messages[] = {"No error", "No game result", "Bad move number",
                                               "Moves after game over",
                                               "Bad argument to ExplainError"};
    constexpr int HighestCode = 4;
    return Messages[code < 0 || code > HighestCode ? HighestCode : code];
}

int ParseAndPlayEngine::CountMoves(int* code) {
    int count = 0;
    // Slots cycle through a move number, White's move and Black's move, from the first move's.
    bool blackSkips = BlackFirst();
    for (int slot = 3 * (Start.setUp.fullMoveNumber - 1); CurrentToken; ++slot) {
        if (PTermToken(CurrentToken)) {
            ++count;
            GetNextToken();
            *code = CurrentToken ? CountMovesAfterGameOver : CountNoError;
            return count;
        }
        const int moveNumber = slot / 3 + 1;
        switch (slot % 3) {
        case 0:
            if (TokenNumber(CurrentToken) != moveNumber) {
                *code = CountBadMoveNumber;
                return count;
            }
            // Black to move first: "35... a6".
            if (blackSkips) ++slot;
            blackSkips = false;
            break;
        case 1:
            ++count;
            break;
        default:
            // A repeated move number before Black's move, as in '12...'.
            if (TokenNumber(CurrentToken) == moveNumber) GetNextToken();
            ++count;
            break;
        }
        GetNextToken();
    }
    *code = CountNoGameResult;
    return count;
}

char* ParseAndPlayEngine::GetNextMove() {
    if (!CurrentToken || PTermToken(CurrentToken)) return CurrentToken;
    GetNextToken();
    if (!CurrentToken) return nullptr;
    // The first token is taken for the first move number, whatever it is.
    if (HalfMove == 1) {
        HalfMove = 2;
        return CurrentToken;
    }
    if (PTermToken(CurrentToken)) return CurrentToken;
    if (IsMoveNumber(CurrentToken)) GetNextToken();
    if (CurrentToken) ++HalfMove;
    return CurrentToken;
}

int MakeMoveCountingClock(Position& position, char* text, int& halfMoveClock) {
    const uint64_t pawns = position.piecesOn[1][1] | position.piecesOn[2][1];
    // The other side's pieces stand still but for a capture.
    const int other = position.opponent;
    const uint64_t others = position.piecesOn[other][0];
    if (!position.MakeStringMove(text)) return 0;
    const bool irreversible = (position.piecesOn[1][1] | position.piecesOn[2][1]) != pawns ||
                              position.piecesOn[other][0] != others;
    halfMoveClock = irreversible ? 0 : halfMoveClock + 1;
    return 1;
}

int ParseAndPlayEngine::MakeMove(char* text) {
    if (!text) return 0;
    // A kept token is handed out again at the next rewind, as written: the move is made from
    // a copy, which loses its promotion suffix instead.
    if (CutsKept && CurrentToken == text && CutIndex < Cuts.size() &&
        std::memchr(text, '=', Cuts[CutIndex].length) != nullptr) {
        CopyShort(Token, text, Cuts[CutIndex].length + 1);
        text = Token.data();
    }
    if (!MakeMoveCountingClock(Board, text, HalfMoveClock)) return 0;
    ++MovesMade;
    return 1;
}

int ParseAndPlayEngine::SetPositionToMove(int n) {
    if (HalfMove > n) Reset();
    if (!Start.Playable()) return n > 0 ? HalfMove : 0;
    for (int i = HalfMove; i <= n; ++i) {
        if (!MakeMove(GetNextMove())) return i;
    }
    return 0;
}
