// Where the engine is looked for, so that analysis works with no set-up.
#pragma once

#include <QString>
#include <QStringList>

// The executable files among, in this order: the engine chosen in the settings, "stockfish"
// on the PATH and /usr/games/stockfish (where Debian installs it); each once. A set
// $TOLVAR_ENGINE names the engine outright: it is the one candidate, or none where it names
// no executable file.
QStringList EngineCandidates(const QString& chosenPath);
