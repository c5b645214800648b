// What the engine tests share: the fake engine chosen through the environment, positions from
// FEN, waiting on the event loop, and the processes this one has left behind.
#pragma once

#include "child_process.h"

#include "fen_reader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <string>

// Sets environment variables for its lifetime (TOLVAR_ENGINE, FAKE_UCI_MODE…), and puts back
// what they were.
class ScopedEnvironment {
  public:
    using Values = std::map<std::string, std::string>;
    explicit ScopedEnvironment(const Values& values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};

// TOLVAR_ENGINE naming the fake engine, misbehaving as mode says, its input logged to log.
ScopedEnvironment FakeEngine(const std::string& mode, const QString& log = {},
                             const std::map<std::string, std::string>& more = {});

// The start position's pieces with White or Black to move and the move number given: the
// fake engine's score for it is ten times that number.
FenPosition StartWithNumber(int moveNumber, bool whiteToMove = true);
FenPosition FromFen(const std::string& fen, bool chess960 = false);

// Runs the event loop until done() or the time is up; gives done().
bool WaitFor(const std::function<bool()>& done, int ms = 30000);


// The real engine's program, empty where none is installed.
QString RealEngine();

// The lines of a file, empty for none.
QStringList FileLines(const QString& path);
