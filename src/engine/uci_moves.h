// The engine's moves ("e2e4", "e7e8q", castling as the king's move or, in Chess960, as the
// king taking its own rook) made on a position through the rules, and written as players
// read them: SAN with move numbers.
#pragma once

#include "fen_reader.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class GameEnd { None, Checkmate, Stalemate };

// Whether the side to move is mated or stalemated.
GameEnd GameEndOf(const Position& position);

struct PlayedMove {
    QString san;        // "Nf3", "exd8=Q+", "O-O", "Qh7#"
    QString numbered;   // "12. Nf3" for White's move, "12... Nf3" for Black's
    bool byWhite = true;
    int from = -1;      // where the moving piece stood, the king for a castling
    int to = -1;        // where it went, the king's landing square for a castling
    FenPosition after;  // the position after it, its counters too
};

// The moves of a line one after the other from start; nullopt when one of them is not legal
// where it stands (an engine that thinks of another position, or of another kind of castling).
std::optional<std::vector<PlayedMove>> PlayEngineLine(const FenPosition& start, bool chess960,
                                                      const QStringList& moves);

// The i-th move as a line writes it: with its number for the first move and White's moves.
const QString& MoveInLine(const std::vector<PlayedMove>& line, size_t i);
// "12. Nf3 Nc6 13. Bb5", or "12... Nc6 13. Bb5" when the line begins with Black's move.
QString NumberedLine(const std::vector<PlayedMove>& line);
