// Every text is matched as spelling each candidate with algbrGnu, then making, testing and
// taking back every candidate whose spelling it is, would match it: the same result and the
// same position afterwards, down to the order of the piece lists; the check's board, which keeps
// square sets alone, makes each text as the position does.
#include "dsp.h"
#include "move_strings.h"
#include "move_text.h"
#include "position_image.h"
#include "position_setup.h"
#include "zubmain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// What Read gets from a text. wellFormed stays false on the early return for a bad promotion, so a
// caller must look at it before it uses the other fields.
struct ReadText {
    std::string move;
    bool promotionWritten = false;
    int16_t promotion = 0;
    bool wellFormed = false;
};

// The move before its signs; the signs are a promotion piece after '=', a check or mate sign,
// then up to two punctuation marks.
ReadText Read(const std::string& text) {
    ReadText read;
    // The length 6 is given because the set holds a NUL, which a plain C string would end at.
    // Without a sign find_first_of gives npos, and substr then takes the whole text.
    const size_t length = text.find_first_of(std::string_view("=+#!?\0", 6));
    read.move = text.substr(0, length);
    if (length == std::string::npos) {
        read.wellFormed = !read.move.empty();
        return read;
    }
    size_t at = length;
    if (text[at] == '=') {
        read.promotionWritten = true;
        read.promotion = at + 1 < text.size() ? CharToPiece(text[at + 1]) : 0;
        // CharToPiece numbers the pieces from 1 for a pawn to 6 for a king, so 2 to 5 admits
        // knight, bishop, rook and queen. A letter it does not know, or none at all, gives 0 and
        // is refused here.
        if (read.promotion < 2 || read.promotion > 5) return read;
        at += 2;
    }
    // The rest must equal one check sign followed by one glyph, either of which may be empty. For
    // exd8=N#!? it is #!?, which is # and !?; for e4!+ it is !+, which no pair makes.
    const std::string signs = text.substr(std::min(at, text.size()));
    static const std::vector<std::string> checks = {"", "+", "++", "#"};
    static const std::vector<std::string> glyphs = {"", "!", "?", "!!", "??", "!?", "?!"};
    for (const std::string& check : checks)
        for (const std::string& glyph : glyphs)
            if (signs == check + glyph) read.wellFormed = !read.move.empty();
    return read;
}

// The candidates of the side to move with their spellings, in the generator's order.
struct Candidate {
    MoveRecord move;
    std::vector<std::string> spellings;
};

std::vector<Candidate> CandidatesOf(const Position& position) {
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(position.tomove, list);
    std::vector<Candidate> candidates;
    for (int i = 0; i < count; ++i) {
        // algbrGnu writes its spellings into the shared mvstr, so they are copied before the next
        // call overwrites them. A slot left empty spells nothing and is dropped.
        algbrGnu(position.board, list[i].from, list[i].to);
        candidates.push_back({list[i], {}});
        for (const char* spelling : mvstr)
            if (*spelling) candidates.back().spellings.emplace_back(spelling);
    }
    return candidates;
}

// The slow reference: tries each candidate that the text spells, counts those that do not leave
// the mover's king to be taken, and makes the move only if there is exactly one. Returns 1 with
// the position moved on, or 0 with every trial taken back.
int MakeByMakingEveryCandidate(Position& position, const std::vector<Candidate>& candidates,
                               const std::string& text) {
    const ReadText read = Read(text);
    if (!read.wellFormed) return 0;
    const int side = position.tomove;
    int legal = 0;
    MoveRecord chosen{};
    for (const Candidate& candidate : candidates) {
        const MoveRecord& move = candidate.move;
        bool spelled = false;
        for (const std::string& spelling : candidate.spellings)
            spelled = spelled || read.move == spelling;
        // A promotion needs its = and another move must not have one. The written piece is not
        // compared here, so a pawn's step to the last rank must be in the list once; four records
        // would count as four moves and be refused.
        if (!spelled || ((move.flags & MovePromotion) != 0) != read.promotionWritten) continue;
        const MoveUndo undo = position.DoMove(side, move);
        if (!position.KingCapturable(side)) {
            ++legal;
            chosen = move;
        }
        position.UndoMove(side, move, undo);
    }
    if (legal != 1) return 0;
    position.DoMove(side, chosen);
    // DoMove is not told the piece asked for, so the written one is put on the target square
    // afterwards.
    if (chosen.flags & MovePromotion) position.SetPieceOn(chosen.to, read.promotion);
    position.tomove = flipside[position.tomove];
    position.opponent = flipside[position.opponent];
    return 1;
}

// Takes the entries from 0 up to and including piececount for both sides, in their stored order,
// so two positions with the same pieces listed in a different order compare unequal.
std::vector<int16_t> PieceLists(const Position& position) {
    std::vector<int16_t> lists;
    for (int side = 1; side <= 2; ++side)
        lists.insert(lists.end(), position.pieces[side],
                     position.pieces[side] + position.piececount[side] + 1);
    return lists;
}

// The spellings of every candidate, and texts near them that may or may not name a move.
std::vector<std::string> TextsFor(const std::vector<Candidate>& candidates) {
    // Castlings as no one writes them, besides those of the candidates.
    std::vector<std::string> texts = {"O-o", "0-O-0", "o-o-", "OO", "O-O-O-O"};
    for (const Candidate& candidate : candidates) {
        for (const std::string& text : candidate.spellings) {
            for (const char* sign : {"", "=Q", "=n", "+", "#!?", "x"}) texts.push_back(text + sign);
            // Drops each character in turn: Nf3 gives f3, N3 and Nf, of which f3 may name a pawn's
            // move instead. The line after the loop adds Nxf3, which fits only a capture.
            for (size_t at = 0; at < text.size(); ++at)
                texts.push_back(text.substr(0, at) + text.substr(at + 1));
            texts.push_back(text.substr(0, 1) + "x" + text.substr(1));
        }
    }
    return texts;
}

const char* const Starts[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -",
    "4k3/8/8/3pP3/8/8/8/4K2R w K d6",
    "1n2k1n1/P6P/8/2N1N3/8/2N1N3/p6p/1N2K1N1 w - -",
    "4k3/8/8/3PpP2/8/8/8/4K3 w - e6",
    "4k3/8/8/8/2pPp3/8/8/4K3 b - d3",
};

TEST(MoveMatching, EveryTextNearACandidateIsMatchedAsByMakingEachCandidate) {
    std::mt19937 random(21);
    for (const char* start : Starts) {
        for (int game = 0; game < 2; ++game) {
            Position position;
            SetPosition(start, position);
            const Position first = position;
            // Kept in step with the position: a castling it allows wrongly shows on the way.
            CheckBoard checked(first);
            for (int ply = 0; ply < 40; ++ply) {
                const std::vector<Candidate> candidates = CandidatesOf(position);
                const std::vector<std::string> texts = TextsFor(candidates);
                std::vector<std::string> accepted;
                for (const std::string& text : texts) {
                    Position fast = position, reference = position;
                    // The char* form may cut the text where its signs begin, so it works on a copy
                    // and the other forms get the text whole.
                    std::string written = text;
                    const int made = fast.MakeStringMove(written.data());
                    ASSERT_EQ(made, MakeByMakingEveryCandidate(reference, candidates, text))
                        << start << " " << text;
                    ASSERT_TRUE(PositionImage::Of(fast) == PositionImage::Of(reference)) << text;
                    ASSERT_EQ(PieceLists(fast), PieceLists(reference)) << start << " " << text;
                    ASSERT_EQ(PositionFault(fast), "") << text;
                    Position unwritten = position;
                    ASSERT_EQ(unwritten.MakeStringMove(std::string_view(text)), made) << text;
                    ASSERT_TRUE(PositionImage::Of(unwritten) == PositionImage::Of(fast)) << text;
                    ASSERT_EQ(PieceLists(unwritten), PieceLists(fast)) << text;
                    CheckBoard trial = checked;
                    ASSERT_EQ(trial.MakeStringMove(text), made) << start << " " << text;
                    ASSERT_TRUE(SameSquares(trial, made ? fast : position)) << start << " " << text;
                    if (TextMove usual; move_text_detail::ReadUsualForm(text.c_str(), usual)) {
                        CheckBoard read = checked;
                        ASSERT_EQ(read.MakeUsualMove(usual), made) << text;
                        ASSERT_TRUE(SameSquares(read, made ? fast : position)) << text;
                    }
                    if (made) accepted.push_back(text);
                }
                if (accepted.empty()) break;
                std::string next = accepted[random() % accepted.size()];
                // The check's board goes first because the char* form may cut next in place,
                // turning e8=Q into e8, which would then be refused.
                ASSERT_EQ(checked.MakeStringMove(next), 1) << next;
                ASSERT_EQ(position.MakeStringMove(next.data()), 1) << next;
            }
        }
    }
}

// piece, target, capture and origins count only when shortForm is set; otherwise two readings may
// differ in them and still be the same.
bool SameReading(const TextMove& a, const TextMove& b) {
    return a.length == b.length && a.promotionWritten == b.promotionWritten &&
           a.promotion == b.promotion && a.wellFormed == b.wellFormed && a.castling == b.castling &&
           a.kingSide == b.kingSide && a.shortForm == b.shortForm &&
           (!a.shortForm || (a.piece == b.piece && a.target == b.target && a.capture == b.capture &&
                             a.origins == b.origins));
}

TEST(MoveMatching, TheCheckBoardCapturesEnPassantAsThePositionDoes) {
    // No result is written down; the position's own answer is the measure. In the first of the
    // shielded cases bxc6 takes both b5 and c5 off the fifth rank, which lets the rook on h5 see
    // the king on a5.
    const struct {
        const char* start;
        const char* text;
    } cases[] = {
        {"4k3/8/8/3PpP2/8/8/8/4K3 w - e6", "dxe6"},
        {"4k3/8/8/3PpP2/8/8/8/4K3 w - e6", "fe6+"},
        {"4k3/8/8/8/2pPp3/8/8/4K3 b - d3", "exd3"},
        // The captured pawn shielded the king, on a rank or a diagonal.
        {"8/8/8/KPp4r/8/8/8/4k3 w - c6", "bxc6"},
        {"8/8/8/8/R2pPk2/8/8/4K3 b - e3", "dxe3"},
        {"8/1K6/8/3pP3/8/8/8/4k2b w - d6", "exd6"},
        // Of two pawns, only one may.
        {"8/8/8/KPpP3r/8/8/8/4k3 w - c6", "bxc6"},
        {"8/8/8/8/K2pPp1r/8/8/4k3 b - e3", "fxe3"},
        // A passing square with no pawn passed over, as only a FEN can set it.
        {"4k3/8/8/3P4/8/8/8/4K3 w - e6", "dxe6"},
    };
    for (const auto& [start, text] : cases) {
        Position position;
        SetPosition(start, position);
        CheckBoard checked(position);
        const Position before = position;
        const int made = position.MakeStringMove(std::string_view(text));
        ASSERT_EQ(checked.MakeStringMove(text), made) << start << " " << text;
        EXPECT_TRUE(SameSquares(checked, made ? position : before)) << start << " " << text;
    }
}

TEST(MoveMatching, TheUsualFormsAreReadAsTheWholeReadingReadsThem) {
    for (const char* usual :
         {"e4", "exd5", "Nf3", "Nxf3", "Nbd2", "N1f3", "Qh4+", "Rd8#", "Kxe2+"}) {
        TextMove read;
        EXPECT_TRUE(move_text_detail::ReadUsualForm(usual, read)) << usual;
    }
    // Every text of up to five of these characters.
    const std::string alphabet = "aeh148x-NKPOQ+#=!";
    std::vector<std::string> texts = {""};
    for (size_t begin = 0, length = 0; length < 5; ++length) {
        // begin and end bound the texts of the length before, and each of these gets every
        // character appended. With 17 characters this makes 1 + 17 + 289 + 4913 + 83521 + 1419857
        // = 1508598 texts.
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        begin = end;
    }
    int usual = 0;
    for (const std::string& text : texts) {
        // The same text as a view into a longer one.
        const std::string longer = text + "e4";
        TextMove read, bounded;
        const bool isUsual = move_text_detail::ReadUsualForm(text.c_str(), read);
        // The view ends where the added e4 begins, so a reader that ran past its bound would see N
        // as Ne4 and differ from the reading of the NUL-ended text.
        ASSERT_EQ(move_text_detail::ReadUsualForm(
                      move_text_detail::BoundedText{longer.data(), text.size()}, bounded),
                  isUsual)
            << text;
        ASSERT_TRUE(SameReading(move_text_detail::ReadAnyForm(
                                    move_text_detail::BoundedText{longer.data(), text.size()}),
                                move_text_detail::ReadAnyForm(text.c_str())))
            << text;
        if (!isUsual) continue;
        ++usual;
        ASSERT_TRUE(SameReading(read, move_text_detail::ReadAnyForm(text.c_str()))) << text;
        ASSERT_TRUE(SameReading(read, bounded)) << text;
    }
    // Shows that the comparisons for usual forms did run on many texts, not on a handful.
    EXPECT_GT(usual, 500);
}

TEST(MoveMatching, TheUnwrittenTextStaysAsItWasAndEndsAtItsFirstNul) {
    InitProgram();
    const std::string text = "e4=Q";
    Position position = ThreadPosition();
    EXPECT_EQ(position.MakeStringMove(std::string_view(text)), 0);
    EXPECT_EQ(text, "e4=Q");
    // The view is 6 long but the move ends at its NUL, so White plays e4. The next view is only 2
    // long and stops before xyz, so Black answers e5.
    EXPECT_EQ(position.MakeStringMove(std::string_view("e4\0xyz", 6)), 1);
    EXPECT_EQ(position.MakeStringMove(std::string_view("e5xyz", 2)), 1);
    EXPECT_EQ(position.board[Square("e5")], 1);
    // Longer than any move with its signs.
    EXPECT_EQ(position.MakeStringMove(std::string_view("Nf3++!!!!!!!!!!!!!!")), 0);
    EXPECT_EQ(position.MakeStringMove(std::string_view("Nf3+!?")), 1);
}

} // namespace
