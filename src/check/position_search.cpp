/*
 * Lists the games that reach a position given as FEN. SearchPosition reads the FEN once and runs
 * CheckFile over each file with the judge that PositionJudge makes. A game that reaches the
 * position comes back as a FaultyGame, so "faulty" counts here are games found. The judge replays
 * the main line first and turns to FirstInVariations only when that finds nothing. FoundLine
 * prints each record, and the exit status is settled after the last file.
 */
#include "position_search.h"

#include "escaped_name.h"
#include "file_check.h"
#include "filereader.h"
#include "loose_reading.h"
#include "main_line_positions.h"
#include "progress.h"
#include "report_format.h"
#include "report_output.h"
#include "squaresets.h"
#include "variation_tree.h"
#include "variation_walk.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <new>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int StatusFound = 0, StatusNoneFound = 1, StatusTrouble = 2;
// Bits 8 to 15 and 48 to 55, the ranks where pawns start. No pawn ever moves onto them, so one
// that has left is gone from there for good.
constexpr SquareSet WhitePawnRank = 0xFF00, BlackPawnRank = 0x00FF000000000000;

// Whether a game standing at now can never reach target: a side has fewer pieces or pawns, a
// pawn has left a square of its first rank where target has one, or a castling right is lost.
bool CannotReach(const Position& now, const Position& target) {
    // Side 1 is White and 2 is Black. Captures and promotions only lower these counts, and a lost
    // castling right never returns, so true holds for the rest of the line. False only means that
    // the position is not yet ruled out.
    for (int side = 1; side <= 2; ++side) {
        if (std::popcount(now.piecesOn[side][0]) < std::popcount(target.piecesOn[side][0]) ||
            std::popcount(now.piecesOn[side][1]) < std::popcount(target.piecesOn[side][1]))
            return true;
        for (const CastleSide which : {QueenSide, KingSide})
            if (target.MayCastle(side, which) && !now.MayCastle(side, which)) return true;
    }
    const SquareSet homeWhite = target.piecesOn[1][1] & WhitePawnRank;
    const SquareSet homeBlack = target.piecesOn[2][1] & BlackPawnRank;
    // If target has a white pawn on bit 12 and now has none there, the left side is 0 and not
    // 0x1000, so the game has passed the position by.
    return (now.piecesOn[1][1] & homeWhite) != homeWhite ||
           (now.piecesOn[2][1] & homeBlack) != homeBlack;
}

// The first half-move where a variation reaches target, -1 for none; mainLine holds the
// positions of the main line from the start.
int FirstInVariations(ParseAndPlayEngine& engine, std::string_view movetext, const GameStart& start,
                      const std::vector<Position>& mainLine, const Position& target) {
    // The replay of the main line has used the engine, so it must be set back before the tree is
    // built.
    engine.Reset(movetext, start);
    const VariationTree tree = BuildVariationTree(engine);
    int first = -1;
    for (int index = 1; index < static_cast<int>(tree.lines.size()); ++index) {
        const MoveLine& line = tree.lines[static_cast<size_t>(index)];
        const size_t branch = static_cast<size_t>(MainLinePlace(tree, {index, 0}).played);
        // The replay of the main line stopped before this branch, so there is no position to start
        // the variation from.
        if (branch >= mainLine.size()) continue;
        Position position = mainLine[branch];
        // The clock is only there for the calls that count it; SamePosition is not given it, so
        // starting from 0 does no harm.
        int clock = 0;
        // Plays on from the main line through any enclosing variations to where this one starts.
        // That starting position is not compared here, as it belongs to the line branched from.
        if (PlayToPlace(tree, movetext, {index, 0}, position, clock).failed) continue;
        for (size_t move = 0; move < line.moves.size(); ++move) {
            // A move that cannot be made ends this variation only; the moves before it have been
            // compared.
            if (MakeMoveCountingClock(position, line.moves[move].Name(movetext), clock,
                                      {tree.chess960, true}) == MadeAs::NotMade)
                break;
            if (SamePosition(position, target)) {
                const int halfMove = line.HalfMoveOf(move);
                // The smallest half-move of all variations is kept, since they need not come in
                // that order: 12 in one and 9 in a later one give 9. Within one line the first
                // match is the earliest, hence the break.
                if (first < 0 || halfMove < first) first = halfMove;
                break;
            }
        }
    }
    return first;
}

std::string FoundLine(ReportFormat format, const std::string& file, bool withFile,
                      const FaultyGame& game) {
    if (format == ReportFormat::Text) {
        std::string line = withFile ? file + ": " : std::string();
        line += "Game " + std::to_string(game.game) + " half-move " +
                std::to_string(game.halfMove) + (game.inVariation ? " in a variation" : "") + ": " +
                game.white.value_or("?") + " - " + game.black.value_or("?") + " " +
                game.result.value_or("?") + " " + game.date.value_or("?") + " (line " +
                std::to_string(game.line) + ")\n";
        return line;
    }
    // The order must stay that of the TSV header written in SearchPosition.
    const ReportField fields[] = {{"file", file, {}},
                                  {"game", {}, game.game},
                                  {"half_move", {}, game.halfMove},
                                  {"white", game.white, {}},
                                  {"black", game.black, {}},
                                  {"result", game.result, {}},
                                  {"date", game.date, {}},
                                  {"line", {}, game.line},
                                  {"in_variation", {}, game.inVariation ? 1 : 0}};
    return RecordLine(format, fields);
}

// Gives 0, which the progress line takes as unknown, for a pipe or a path that stat cannot read.
// No error is reported here, since the size serves only the progress line.
uint64_t FileSize(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
               ? static_cast<uint64_t>(status.st_size)
               : 0;
}

} // namespace

std::optional<SearchedPosition> ReadSearchedPosition(const std::string& fen, std::string& problem) {
    SearchedPosition searched;
    // The FEN must read as standard chess, or there is no search at all. The Chess960 reading
    // below may fail; then chess960 stays empty and games of that kind are passed over.
    const FenFault fault = ReadPositionFen(fen, false, searched.standard);
    if (fault != FenFault::None) {
        problem = ExplainFenFault(fault);
        return std::nullopt;
    }
    Position chess960;
    if (ReadPositionFen(fen, true, chess960) == FenFault::None) searched.chess960 = chess960;
    return searched;
}

GameJudge PositionJudge(const SearchedPosition& searched, bool variations) {
    // searched is captured by value because the judge outlives this call, and target points into
    // that copy. What changes during a game is local to the call or in the engine passed in.
    return [searched, variations](std::string_view game, size_t movetext, const GameStart& start,
                                  ParseAndPlayEngine& engine) -> std::vector<FaultyGame> {
        const Position* target = start.chess960
                                     ? (searched.chess960 ? &*searched.chess960 : nullptr)
                                     : &searched.standard;
        if (!target || !start.Playable()) return {};
        const std::string_view text = game.substr(movetext);
        int found = -1;
        // The variations branch off the main line's positions.
        std::vector<Position> mainLine;
        // The callback returns false to stop the replay. Half-move 0 would be a valid find, so -1
        // stands for none and the tests below compare with 0.
        ReplayMainLine(engine, text, start, [&](int halfMove, const Position& now) {
            if (SamePosition(now, *target)) {
                found = halfMove;
                return false;
            }
            if (variations) mainLine.push_back(now);
            // With variations the main line is replayed on even when it can no longer reach
            // target, because a variation may branch off later and needs its position in mainLine.
            return variations || !CannotReach(now, *target);
        });
        bool inVariation = false;
        // A find in the main line wins even if some variation reaches the position at an earlier
        // half-move.
        if (found < 0 && variations) {
            found = FirstInVariations(engine, text, start, mainLine, *target);
            inVariation = found >= 0;
        }
        if (found < 0) return {};
        FaultyGame record = DescribeFaultyGame(game, movetext, {});
        record.halfMove = found;
        record.inVariation = inVariation;
        return {record};
    };
}

int SearchPosition(const CheckOptions& options) {
    std::string problem;
    const std::optional<SearchedPosition> searched =
        ReadSearchedPosition(options.position, problem);
    if (!searched) {
        std::fprintf(stderr, "tolvar-check: not a position: \"%s\": %s\n", options.position.c_str(),
                     problem.c_str());
        return StatusTrouble;
    }
    if (options.summaryOnly) {
        std::fprintf(stderr, "tolvar-check: --summary does not go with --position\n");
        return StatusTrouble;
    }
    ReportOutput report(stdout);
    ProgressLine progress(stderr, !options.quiet && isatty(STDERR_FILENO));
    const auto started = ProgressLine::Clock::now();
    const bool prefixPaths = options.files.size() > 1;
    int64_t games = 0, found = 0;
    bool trouble = false;
    // Written once before the first file, so the table has its header even when no game is found.
    if (options.format == ReportFormat::Tsv)
        report.Write("file\tgame\thalf_move\twhite\tblack\tresult\tdate\tline\tin_variation\n");
    for (const std::string& path : options.files) {
        // The escaped name is for messages, the progress line and the text report; TSV and JSON
        // records get the path as it was given.
        const std::string name = IsStandardInput(path) ? "-" : EscapedName(path);
        FileCheckOptions search;
        // hardware_concurrency may return 0 when it cannot tell, hence at least 1.
        search.jobs = options.jobs > 0
                          ? options.jobs
                          : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        search.longestGame = options.longestGame;
        search.judge = PositionJudge(*searched, options.variations);
        const std::string field = IsStandardInput(path) ? "-" : path;
        search.report = [&](const FaultyGame& game) {
            // The report and the progress line may share one terminal, so the line is wiped before
            // a record is written.
            progress.Clear();
            report.Write(FoundLine(options.format,
                                   options.format == ReportFormat::Text ? name : field, prefixPaths,
                                   game));
        };
        search.progress = [&](const FileCheckProgress& now) {
            progress.Update(now.gamesChecked, now.bytesRead);
        };
        progress.StartFile(name, FileSize(path));
        FileCheckResult result;
        try {
            result = CheckFile(path, search);
        } catch (const std::bad_alloc&) {
            // This file's counts are lost, but records already reported stay and the next file is
            // still searched. The flush puts them out ahead of the message.
            progress.Clear();
            report.Flush();
            std::fprintf(stderr, "tolvar-check: %s: out of memory\n", name.c_str());
            trouble = true;
            continue;
        }
        progress.Clear();
        games += result.games;
        found += result.faulty;
        // The games read before the failure have been counted above, and their records stay in the
        // report.
        if (!result.readable) {
            report.Flush();
            std::fprintf(stderr, "tolvar-check: %s: %s\n", name.c_str(), result.readError.c_str());
            trouble = true;
        }
        // Gives a message but leaves trouble as it is, so the exit status does not change.
        if (result.notPgn) {
            report.Flush();
            std::fprintf(stderr, "tolvar-check: %s: %s\n", name.c_str(), NotPgnProblem);
        }
    }
    // A report that could not be written outranks any find, so this is settled before the summary
    // and the status.
    if (!report.Flush()) {
        std::fprintf(stderr, "tolvar-check: cannot write the report: %s\n",
                     report.Failure().c_str());
        return StatusTrouble;
    }
    if (!options.quiet)
        std::fprintf(stderr, "%lld of %lld games reach the position, %.2f s\n",
                     static_cast<long long>(found), static_cast<long long>(games),
                     std::chrono::duration<double>(ProgressLine::Clock::now() - started).count());
    // One file in trouble gives 2 even when games were found in others.
    if (trouble) return StatusTrouble;
    return found > 0 ? StatusFound : StatusNoneFound;
}
