/*
 * Tests the places where an engine may be and returns the absolute paths of the executable files,
 * the preferred one first.
 */
#include "engine_discovery.h"

#include <QFileInfo>
#include <QStandardPaths>

QStringList EngineCandidates(const QString& chosenPath) {
    const QString outright = qEnvironmentVariable("TOLVAR_ENGINE");
    const QStringList places =
        !outright.isEmpty()
            ? QStringList{outright}
            : QStringList{chosenPath, QStandardPaths::findExecutable(QStringLiteral("stockfish")),
                          QStringLiteral("/usr/games/stockfish")};
    QStringList found;
    for (const QString& place : places) {
        if (place.isEmpty()) continue;
        const QFileInfo file(place);
        if (!file.isFile() || !file.isExecutable()) continue;
        const QString path = file.absoluteFilePath();
        // The PATH search may itself come upon /usr/games/stockfish; comparing absolute paths
        // keeps it from being listed twice.
        if (!found.contains(path)) found.append(path);
    }
    return found;
}
