// Analyse Game: every position of a line (a game's main line) evaluated at a fixed depth or
// time per move, spread over several engine processes of one thread each so that all cores
// work. Results come one by one as they arrive, in any order; an engine that dies on the way
// is started again and its position given to the next free one.
#pragma once

#include "score.h"
#include "uci_moves.h"
#include "uci_process.h"

#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <vector>

struct GameAnalysisLimit {
    enum class Kind { Depth, MoveTime };
    Kind kind = Kind::Depth;
    int value = 16; // plies, or milliseconds

    QString GoArguments() const;
};

struct MoveEvaluation {
    GameEnd end = GameEnd::None; // a checkmate or stalemate is no engine's business
    Score score;                 // from White's side; for a checkmate, mate in 0 against the mated
    int depth = 0;
    QString bestMove; // SAN, empty at the end of a game
};

class GameAnalysis : public QObject {
    Q_OBJECT

  public:
    explicit GameAnalysis(QObject* parent = nullptr);
    ~GameAnalysis() override;

    void SetTimeouts(const UciTimeouts& timeouts) { timeouts_ = timeouts; }
    bool IsRunning() const { return running_; }

    // Evaluates each position with the engine program over that many processes (at least
    // one, at most one per position); a run already going is cancelled first.
    void Start(const QString& program, const std::vector<FenPosition>& positions, bool chess960,
               const GameAnalysisLimit& limit, int processes);
    // Ends the run: the processes are ended, finished() follows.
    void Cancel();

  signals:
    void evaluated(int index, const MoveEvaluation& evaluation);
    void progressed(int done, int total);
    // complete: every position was evaluated; otherwise why says what was left and why.
    void finished(bool complete, const QString& why);

  private:
    struct Worker;

    void StartWorker(Worker& worker);
    void Feed(Worker& worker);
    void Finish(Worker& worker, const QString& bestMove);
    void WorkerFailed(Worker& worker, EngineFailure failure, const QString& why);
    void Record(int index, const MoveEvaluation& evaluation);
    void EndIfDone();
    void EndRun(bool complete, const QString& why);

    UciTimeouts timeouts_;
    QString program_;
    std::vector<FenPosition> positions_;
    std::vector<QString> fens_;
    std::vector<int> attempts_;
    bool chess960_ = false;
    GameAnalysisLimit limit_;
    std::deque<int> waiting_;
    std::vector<std::unique_ptr<Worker>> workers_;
    int done_ = 0;
    QString lastFailure_;
    bool running_ = false;
};
