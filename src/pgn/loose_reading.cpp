/*
 * Makes a move from its text by trying the standard reading, then null moves, then loose
 * spellings, and tells which of them took it. The clock is kept by comparing the pieces before and
 * after that call. The remaining functions judge single tokens by their text alone and word the
 * message for a non-standard one.
 */
#include "loose_reading.h"

#include "legal_moves.h"
#include "loose_move_text.h"

#include <cstdint>

MadeAs MakeGameMove(Position& position, std::string_view text, const MoveReading& reading,
                    std::string* standard) {
    // The standard reading first: loose spellings are read only where it gives up.
    const bool standardForm = !standard || IsStandardMoveText(text);
    // A text not in standard form skips this try when standard is given, so that the loose reading
    // can supply its standard form.
    if (standardForm && position.MakeStringMove(text)) return MadeAs::Standard;
    // Only a text that skipped the first try gets one here; one already refused is not tried
    // again.
    if (!reading.loose)
        return !standardForm && position.MakeStringMove(text) ? MadeAs::Standard : MadeAs::NotMade;
    if (reading.nullMoves && IsNullMoveText(text))
        return MakeNullMove(position) ? MadeAs::NullMove : MadeAs::NotMade;
    const std::optional<LooseMove> loose = FindLooseMove(position, text, reading.chess960);
    if (!loose) {
        // A text of the standard reading's other spellings that the loose reading finds no
        // single move for is still the standard reading's.
        if (standard && position.MakeStringMove(text)) return MadeAs::Standard;
        return MadeAs::NotMade;
    }
    // The move is made on a copy because WriteSan needs the positions on both sides of it, and a
    // failure then leaves position as it was.
    Position after = position;
    if (!MakeLooseMove(after, *loose)) return MadeAs::NotMade;
    if (standard) *standard = WriteSan(position, {loose->move, loose->promotion}, after);
    position = after;
    return MadeAs::Loose;
}

MadeAs MakeMoveCountingClock(Position& position, std::string_view text, int& halfMoveClock,
                             const MoveReading& reading, std::string* standard) {
    const uint64_t pawns = position.piecesOn[1][1] | position.piecesOn[2][1];
    // The other side's pieces stand still but for a capture.
    const int other = position.opponent;
    const uint64_t others = position.piecesOn[other][0];
    const MadeAs made = MakeGameMove(position, text, reading, standard);
    if (made == MadeAs::NotMade) return made;
    // A promotion counts as a pawn move, since the pawn leaves its set. A null move changes
    // neither set, so a clock of 7 becomes 8.
    const bool irreversible = (position.piecesOn[1][1] | position.piecesOn[2][1]) != pawns ||
                              position.piecesOn[other][0] != others;
    halfMoveClock = irreversible ? 0 : halfMoveClock + 1;
    return made;
}

bool IsEnPassantMark(std::string_view token) {
    return token == "ep" || token == "e" || token == "p";
}

bool MayBeEnPassantCapture(std::string_view token) {
    // Only the shape is judged: "exd6" passes, and so does an ordinary capture such as "cxb3";
    // "e3" is too short and "Nd6" begins with a piece letter.
    return token.size() >= 3 && token[0] >= 'a' && token[0] <= 'h' &&
           (token.back() == '3' || token.back() == '6');
}

std::string_view StandardResultOf(std::string_view token) {
    // The half sign is taken both as UTF-8, two bytes, and as the single byte of Latin-1.
    if (token == "1/2" || token == "\xC2\xBD-\xC2\xBD" || token == "\xC2\xBD" ||
        token == "\xBD-\xBD" || token == "\xBD")
        return "1/2-1/2";
    if (token == "1:0") return "1-0";
    if (token == "0:1") return "0-1";
    return {};
}

std::string DescribeNonStandard(const NonStandardText& text, int moveNumber) {
    const char* what = "Non-standard move text";
    switch (text.kind) {
    case NonStandardText::Kind::MoveText:
        break;
    case NonStandardText::Kind::NullMove:
        what = "Null move";
        break;
    case NonStandardText::Kind::Result:
        what = "Non-standard result";
        break;
    case NonStandardText::Kind::CastlingRights:
        what = "Impossible castling right dropped";
        break;
    }
    std::string message =
        std::string(what) + " at move " + std::to_string(moveNumber) + ": " + text.written;
    if (!text.standard.empty() && text.standard != text.written)
        message += " (" + text.standard + ")";
    return message;
}
