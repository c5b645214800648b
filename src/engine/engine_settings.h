// What the user chose for the engine, with defaults that suit the machine, kept between runs.
#pragma once

#include <QString>

class QSettings;

struct EngineSettings {
    QString enginePath; // empty: found without set-up (EngineCandidates)
    int threads = 1;
    int hashMegabytes = 16;
    int lines = 3; // the best lines shown, 1 to MaxLines
    // The depth at which Analyse Game evaluates each position.
    int gameDepth = 16;

    static constexpr int MaxLines = 5;
    static constexpr int MinHash = 16;

    // Half the cores (at least one), 256 MB of hash (a sixteenth of the memory on machines
    // with less than 4 GB), three lines.
    static EngineSettings Defaults();
    // The settings remembered, the defaults where none are; values out of range are brought
    // into it.
    static EngineSettings Load(QSettings& settings);
    void Save(QSettings& settings) const;
    // The same in the program's own settings (Tolvar/Tolvar).
    static EngineSettings Remembered();
    void Remember() const;

    bool operator==(const EngineSettings&) const = default;
};

// The largest hash that the machine's memory allows, in megabytes.
int MaxHashMegabytes();
