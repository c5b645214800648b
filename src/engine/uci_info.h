// The values of an engine's "info" line, read from the text the engine writes.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

struct UciInfo {
    int depth = 0;    // 0 where the line gives none
    int multipv = 1;  // which of the best lines, from 1
    qint64 nodes = -1; // -1 where the line gives none
    qint64 nps = -1;
    // From the side to move, as the engine writes it.
    bool hasScore = false;
    bool mate = false;
    int scoreValue = 0;
    QStringList pv;     // the line's moves in the engine's notation
    bool text = false;  // an "info string": words for people, no values
};

// nullopt for a line that is not an info line or whose values do not read: a number that is
// none, a keyword without its value. Words it does not know are skipped, as the protocol says.
std::optional<UciInfo> ReadInfoLine(QStringView line);
