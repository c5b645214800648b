// The replay engine: walks one game's movetext token by token, gathers the annotations behind
// each token, counts and checks the moves and replays them on the rules core's position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "charset.h"
#include "gamestart.h"
#include "loose_reading.h"
#include "main_line.h"
#include "token_cut.h"
#include "zubmain.h"

struct AnnotationSpan;

// "No error", "No game result", "Bad move number", "Moves after game over"; for any other code
// "Bad argument to ExplainError".
const char* ExplainError(int code);

// The length of the token that begins at offset in a movetext as the movetext writes it, with
// the check, mate, promotion and punctuation signs that a cut leaves behind.
size_t WrittenTokenLength(std::string_view movetext, size_t offset);
// A movetext's count of half-moves, one more for a result token, and the code of the count
// (CountNoError ... CountMovesAfterGameOver) that ExplainError names.
struct MoveCount {
    int halfMoves = 0;
    int code = 0;
};

// Counts the half-moves of a movetext from its start, as a rewound engine's CountMoves does.
MoveCount CountMoves(std::string_view movetext, const GameStart& start = StandardStart());

// Half-move 0 is the start position, k the position after the k-th half-move from it. From the
// standard start odd k are White's; a set-up position may give Black the first move and the
// first move another number. Each engine replays on a position of its own.
class ParseAndPlayEngine {
  public:
    ParseAndPlayEngine();

    // The annotations gathered behind the current token, with CR LF line ends: brace and
    // rest-of-line comments and variations, each followed by CR LF, and glyphs, each followed
    // by a space. At the start position, the annotations before the first move number too.
    std::string Comment;

    // Takes the movetext of a game, which must stay valid until the next Reset(text), and
    // rewinds to its start; no text is taken as an empty movetext. The game begins where start
    // says; a game that is not Playable() makes no move.
    void Reset(const char* text, const GameStart& start = StandardStart());
    // The same for a text that need not be terminated.
    void Reset(std::string_view text, const GameStart& start = StandardStart());
    // Whether annotations are gathered into Comment; when not, they are only passed over, so
    // that a check of a game holds no copy of its comments.
    void KeepComments(bool keep) { KeepsComments = keep; }
    // From the next rewind on, adds each annotation that the cuts pass over to read, in the
    // order of the text, and cuts the text anew at each rewind; none stops it.
    void RecordAnnotations(std::vector<AnnotationSpan>* read) { Recorded = read; }
    // From now on, adds each text of the main line that the count or the replay reads although
    // it is written otherwise than standard (loose_reading.h); none stops it.
    void RecordNonStandard(std::vector<NonStandardText>* read) { NonStandard = read; }
    // Whether what is written otherwise than standard is read too (the default), or only the
    // standard reading's texts, as the one-pass check of a main line reads them.
    void ReadLoosely(bool loose) { Loose = loose; }
    // Rewinds to the start: the first token current, its annotations in Comment, the position
    // at the start.
    void Reset();
    // Cuts the next token; returns whether annotations were gathered behind it. Once no token
    // is left, Comment keeps what it held.
    bool GetNextToken();
    // Gathers the annotations behind the current token into Comment, blanking them out of the
    // work text; returns whether there were any.
    bool FillComment();
    // "Start" at the start position; otherwise the current token, none once no token is left.
    const char* GetCurtok() const;
    // "Start" at the start position; otherwise the current token as the movetext writes it,
    // with the check, mate, promotion and punctuation signs that the cut leaves behind, such as
    // "exf8=Q+" or "e4!?"; empty once no token is left.
    std::string_view GetWrittenToken() const;
    // The current token, also at the start position; none once no token is left.
    const char* GetCurrentToken() const { return CurrentToken; }
    // Where the current token begins in the movetext.
    size_t GetCurrentTokenOffset() const { return TokenOffset; }
    // The movetext last handed to Reset(text).
    std::string_view GetSourceText() const { return {SourceText, SourceLength}; }

    // Counts the half-moves from the current token on, plus one for a result token, checking
    // the move numbers and the result; writes the code to *code. Call it right after Reset()
    // and call Reset() again before a replay; the CountMoves of a text needs neither.
    int CountMoves(int* code);
    // The token to make as the next half-move, past any move number; none once no token is
    // left, which counts no half-move.
    char* GetNextMove();
    // Makes the move named by text (none makes no move), also written in a loose spelling;
    // nonzero when made. Cuts a promotion suffix off the text.
    int MakeMove(char* text);
    // Whether the current token is a result: one of the four, or a result written otherwise
    // (such as "1/2") that ends the movetext.
    bool CurrentTokenIsResult();
    // Replays to stand after n half-moves, rewinding when the engine is past them already.
    // Returns 0, or the index of the first half-move that could not be made; the engine then
    // stays at that token.
    int SetPositionToMove(int n);
    // For the position reached: the half-moves since the last capture or pawn move, and the
    // number of the move to be played next.
    int GetHalfMoveClock() const { return HalfMoveClock; }
    int GetFullMoveNumber() const { return MoveNumberOf(MovesMade + 1); }
    const GameStart& GetStart() const { return Start; }
    // The move number of half-move k (k >= 1) as the game counts it, and whether it is White's;
    // for k = 0, the number of the move before the start.
    int MoveNumberOf(int halfMove) const { return Start.MoveNumberOf(halfMove); }
    bool IsWhiteMove(int halfMove) const { return Start.IsWhiteMove(halfMove); }
    // The position the replay has reached.
    const Position& GetPosition() const { return Board; }

  private:
    void CutFirstToken();
    // Cuts the next token with these separators and makes it current.
    bool Cut(const CharSet& separators, const CharSet& tokenEnds);
    std::string* CommentOut() { return KeepsComments ? &Comment : nullptr; }
    // Passes over an "e.p." or "ep" behind the current token, gathering what follows it;
    // returns whether annotations were gathered.
    bool PassOverEnPassantMark();

    const char* SourceText = "";
    size_t SourceLength = 0;
    char* CurrentToken = nullptr;
    int HalfMove = 1;
    std::string WorkText;   // the movetext, its annotations blanked as they are gathered
    size_t CutPosition = 0; // where the search for the next token begins in WorkText
    int HalfMoveClock = 0;
    int MovesMade = 0;
    std::string Token;      // the current token, cut out of WorkText
    size_t TokenOffset = 0; // where it begins in WorkText
    GameStart Start = StandardStart();
    Position Board;
    bool KeepsComments = true;
    std::vector<AnnotationSpan>* Recorded = nullptr;
    std::vector<NonStandardText>* NonStandard = nullptr;
    bool Loose = true;
    size_t MarkEnd = 0; // where an "e.p." passed over behind the current token ends, else 0
};
