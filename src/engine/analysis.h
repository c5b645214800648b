// What the engine has said of one position so far: its best lines, each with its
// evaluation, and the depth and speed of the search; or that the game has ended there.
#pragma once

#include "score.h"
#include "uci_moves.h"

#include <QString>

#include <optional>
#include <vector>

struct AnalysisLine {
    int depth = 0;
    Score score; // from White's side
    std::vector<PlayedMove> moves;
    QString text; // the moves in SAN with move numbers
};

struct Analysis {
    FenPosition position;
    bool chess960 = false;
    QString fen;
    GameEnd end = GameEnd::None; // checkmate or stalemate: no engine is asked
    int depth = 0;               // of the best line
    qint64 nodes = -1, nps = -1; // -1 where the engine has not said
    std::vector<AnalysisLine> lines; // best first; a line the engine has not given yet is empty

    // White's share of the winning chances (WhiteWinningShare of the best line, 1 or 0 after
    // a mate, a half after a stalemate); none before the engine's first line.
    std::optional<double> WhiteShare() const;
    // The best line's evaluation ("+0.31", "#-2"), or the game's result after its end
    // ("1-0", "0-1", "½-½"); empty before the engine's first line.
    QString EvaluationLabel() const;
};

// For Edit → Copy Analysis: the FEN, the engine and depth, and each line with its evaluation.
QString AnalysisText(const Analysis& analysis, const QString& engineName);

// "Checkmate: Black wins", "Stalemate: a draw"; empty for a game that goes on.
QString GameEndText(const Analysis& analysis);
