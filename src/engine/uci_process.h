// One engine program spoken to over UCI: its start and handshake, its options, searches
// started and stopped, its output read line by line. Nothing here waits: every answer comes
// as a signal, and every wait for one has a time limit, after which the engine has failed.
#pragma once

#include "uci_info.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class QProcess;

struct UciTimeouts {
    int handshakeMs = 5000; // from the start to "readyok"
    int stopMs = 3000;      // from "stop" to the search's "bestmove"
};

enum class EngineFailure {
    None,
    NotStarted,    // the program could not be run
    NoHandshake,   // it did not answer the handshake in time
    Crashed,       // it ended by itself
    Garbage,       // it wrote what is no UCI
    NotResponding, // it did not end a search when asked
};

class UciProcess : public QObject {
    Q_OBJECT

  public:
    explicit UciProcess(const UciTimeouts& timeouts, QObject* parent = nullptr);
    // Ends the program: "quit", then killed if it lingers.
    ~UciProcess() override;

    // For the next start.
    void SetTimeouts(const UciTimeouts& timeouts) { timeouts_ = timeouts; }
    // Runs the program and shakes hands: ready() or failed() follows.
    void Start(const QString& program);
    // Kills the program at once, without a word; nothing follows.
    void Kill();

    bool IsReady() const { return state_ == State::Ready; }
    // A search runs, or is stopping.
    bool IsSearching() const { return state_ == State::Searching || state_ == State::Stopping; }
    bool IsRunning() const;
    QString EngineName() const { return name_; }
    QString Program() const { return program_; }

    // Set before the next search, where the engine offers the option and the value differs
    // from the one it has; a number is brought into the engine's range.
    void SetOption(const QString& name, const QString& value);
    // Starts a search of the position, written as FEN, with the arguments of "go"; only while
    // ready.
    void Search(const QString& fen, const QString& goArguments);
    // Ends the running search: its output is dropped from now on, and its "bestmove" ends it.
    void StopSearch();

  signals:
    void ready();
    // The values of an info line of the running search, never of a stopped one.
    void infoRead(const UciInfo& info);
    // The search's "bestmove"; stopped when it was asked to end.
    void searchEnded(const QString& bestMove, bool stopped);
    // The program is gone or killed; the process can be started again.
    void failed(EngineFailure failure, const QString& why);

  private:
    enum class State { NotRunning, Handshaking, Readying, Ready, Searching, Stopping, Failed };
    struct SpinRange {
        qint64 min, max;
    };

    void ReadOutput();
    void ReadLine(const QString& line);
    void ReadHandshakeLine(const QString& line);
    void ReadOption(const QString& line);
    void Fail(EngineFailure failure, const QString& why);
    void TimedOut();
    void Ended();
    void Write(const QString& line);
    QString Named() const;

    UciTimeouts timeouts_;
    QProcess* process_ = nullptr;
    State state_ = State::NotRunning;
    QString program_, name_;
    QTimer answerTimer_;
    // The options the engine offers, by name: the range of a number, none for others.
    QHash<QString, std::optional<SpinRange>> offered_;
    QHash<QString, QString> sent_, pending_;
};
