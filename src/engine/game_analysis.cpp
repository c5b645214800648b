/*
 * Runs a queue of positions through several engine processes, driven by their signals. Start
 * records the ended positions itself, queues the others in waiting_ and starts the workers; a
 * process that is ready gets a position from Feed, and Finish records the result and feeds it
 * again. WorkerFailed keeps the position for a new process, queues it for another worker or gives
 * it up. EndIfDone decides when nothing more can come, and EndRun clears the workers and emits
 * finished. An index means the same position in positions_, fens_ and attempts_.
 */
#include "game_analysis.h"

#include "fen_writer.h"

#include <algorithm>
#include <utility>

namespace {

// A position on which the engine died this often is left out.
constexpr int MaxAttempts = 2;
// Hash for each process: the positions follow one another, and a little is enough.
constexpr int WorkerHashMegabytes = 32;

// Ends a process that may be the sender of the signal being handled: it is deleted once the
// signal is over, and says nothing more.
void Discard(std::unique_ptr<UciProcess>& process) {
    if (!process) return;
    // The connections go first, so that nothing Kill sets off comes back to a handler and a Worker
    // that may be gone.
    process->disconnect();
    process->Kill();
    // release leaves the pointer null, which EndIfDone reads as a worker with no live process.
    process.release()->deleteLater();
}

} // namespace

QString GameAnalysisLimit::GoArguments() const {
    return (kind == Kind::Depth ? QStringLiteral("depth %1") : QStringLiteral("movetime %1")).arg(value);
}

struct GameAnalysis::Worker {
    std::unique_ptr<UciProcess> process;
    int index = -1;              // the position it searches, -1 for none
    // The position its last process died on, which its next one takes first: an engine that
    // dies of something else than the position gets a fair second try.
    int retry = -1;
    std::optional<UciInfo> best; // the search's last line with a score
    bool startable = true;       // false until its process has shaken hands
};

GameAnalysis::GameAnalysis(QObject* parent) : QObject(parent) {}

GameAnalysis::~GameAnalysis() {
    for (auto& worker : workers_)
        if (worker->process) worker->process->Kill();
}

void GameAnalysis::Start(const QString& program, const std::vector<FenPosition>& positions,
                         bool chess960, const GameAnalysisLimit& limit, int processes) {
    // The old run's finished goes out here, before the fields are set for the new one.
    if (running_) Cancel();
    program_ = program;
    positions_ = positions;
    chess960_ = chess960;
    limit_ = limit;
    fens_.clear();
    attempts_.assign(positions.size(), 0);
    waiting_.clear();
    done_ = 0;
    lastFailure_.clear();
    running_ = true;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Position& position = positions[i].position;
        // Ended positions get a FEN too, though none is searched, so that fens_ keeps the same
        // indexes as positions_.
        fens_.push_back(QString::fromStdString(
            WriteFen(position, positions[i].halfMoveClock, positions[i].fullMoveNumber)));
        const GameEnd end = GameEndOf(position);
        if (end == GameEnd::None) {
            waiting_.push_back(static_cast<int>(i));
            continue;
        }
        MoveEvaluation evaluation;
        evaluation.end = end;
        if (end == GameEnd::Checkmate) evaluation.score = {Score::Kind::Mate, 0};
        Record(static_cast<int>(i), evaluation);
    }
    // With 8 processes and 3 waiting positions, 3 are started. The inner max keeps the upper bound
    // at 1 when nothing waits, as clamp needs bounds in order.
    const int count = std::clamp(processes, 1, std::max<int>(1, static_cast<int>(waiting_.size())));
    emit progressed(done_, static_cast<int>(positions_.size()));
    if (waiting_.empty()) {
        EndIfDone();
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Each Worker is allocated on its own because the signal handlers hold references to it,
        // which must outlast the growth of the vector.
        workers_.push_back(std::make_unique<Worker>());
        StartWorker(*workers_.back());
    }
}

void GameAnalysis::StartWorker(Worker& worker) {
    worker.process = std::make_unique<UciProcess>(timeouts_);
    UciProcess* process = worker.process.get();
    connect(process, &UciProcess::ready, this, [this, &worker] {
        worker.startable = true;
        Feed(worker);
    });
    // Later lines replace earlier ones, so best ends as the last scored line of the first
    // variation.
    connect(process, &UciProcess::infoRead, this, [&worker](const UciInfo& info) {
        if (info.hasScore && info.multipv == 1) worker.best = info;
    });
    connect(process, &UciProcess::searchEnded, this,
            [this, &worker](const QString& bestMove) { Finish(worker, bestMove); });
    connect(process, &UciProcess::failed, this, [this, &worker](EngineFailure failure, const QString& why) {
        WorkerFailed(worker, failure, why);
    });
    // Cleared before each start, also a second one: a process that fails before it is ready is not
    // started again by WorkerFailed.
    worker.startable = false;
    process->Start(program_);
}

void GameAnalysis::Feed(Worker& worker) {
    if (!running_) return;
    if (worker.retry < 0 && waiting_.empty()) {
        // Nothing left for it: its process ends.
        Discard(worker.process);
        EndIfDone();
        return;
    }
    if (worker.retry >= 0) {
        worker.index = std::exchange(worker.retry, -1);
    } else {
        worker.index = waiting_.front();
        waiting_.pop_front();
    }
    // Without this, a search that gives no score would be recorded with the score of the position
    // before it.
    worker.best.reset();
    UciProcess& process = *worker.process;
    process.SetOption(QStringLiteral("Threads"), QStringLiteral("1"));
    process.SetOption(QStringLiteral("Hash"), QString::number(WorkerHashMegabytes));
    process.SetOption(QStringLiteral("MultiPV"), QStringLiteral("1"));
    process.SetOption(QStringLiteral("UCI_Chess960"), chess960_ ? QStringLiteral("true") : QStringLiteral("false"));
    process.Search(fens_[worker.index], limit_.GoArguments());
}

void GameAnalysis::Finish(Worker& worker, const QString& bestMove) {
    // Taking the index out marks the worker as idle, so an end of search that belongs to no
    // position is ignored.
    const int index = std::exchange(worker.index, -1);
    if (index < 0 || !running_) return;
    const FenPosition& start = positions_[index];
    MoveEvaluation evaluation;
    std::optional<std::vector<PlayedMove>> played;
    if (worker.best) played = PlayEngineLine(start, chess960_, QStringList{bestMove});
    if (!worker.best || !played) {
        // The index is put back so that WorkerFailed counts this as a failed attempt at the
        // position and can give it out again.
        worker.index = index;
        const QString why = QStringLiteral("%1 gave no evaluation or an impossible move (%2)")
                                .arg(worker.process->EngineName(), bestMove);
        worker.process->Kill();
        WorkerFailed(worker, EngineFailure::Garbage, why);
        return;
    }
    // UCI scores are from the side to move, and the result is kept from White's side: 35 with
    // Black to move becomes -35, and a mate in 3 for Black becomes -3.
    const int sign = start.position.tomove == 1 ? 1 : -1;
    evaluation.score = {worker.best->mate ? Score::Kind::Mate : Score::Kind::Centipawns,
                        sign * worker.best->scoreValue};
    evaluation.depth = worker.best->depth;
    evaluation.bestMove = played->front().san;
    // Recorded before Feed, which may end the run and works out from done_ how many positions are
    // left.
    Record(index, evaluation);
    Feed(worker);
}

void GameAnalysis::WorkerFailed(Worker& worker, EngineFailure failure, const QString& why) {
    lastFailure_ = why;
    // An engine that never started will not start now; one that died mid-way may again.
    const bool again = worker.startable && failure != EngineFailure::NotStarted && running_;
    // The position it searched, or the one its new process was to take first.
    int pending = std::exchange(worker.retry, -1);
    // The first death on a position makes its count 1 and it is tried again; the second makes it 2
    // and it is given up. A process that dies before it takes a position adds nothing to the
    // count.
    if (const int searched = std::exchange(worker.index, -1); searched >= 0 && ++attempts_[searched] < MaxAttempts)
        pending = searched;
    if (pending >= 0) {
        if (again)
            worker.retry = pending;
        else
            waiting_.push_front(pending);
    }
    // Has to come before StartWorker, which puts a new process in its place: the old one may be
    // the sender of the signal being handled and must not be deleted yet.
    Discard(worker.process);
    if (again && (worker.retry >= 0 || !waiting_.empty()))
        StartWorker(worker);
    else
        EndIfDone();
}

void GameAnalysis::Record(int index, const MoveEvaluation& evaluation) {
    ++done_;
    emit evaluated(index, evaluation);
    emit progressed(done_, static_cast<int>(positions_.size()));
}

// The run goes on while a worker searches or holds a retry, or while a live process can still take
// a waiting position. Processes still starting up do not hold it open once the queue is empty.
// EndRun destroys the workers, so callers must not touch a Worker after this returns.
void GameAnalysis::EndIfDone() {
    if (!running_) return;
    const bool searching = std::any_of(workers_.begin(), workers_.end(), [](const auto& worker) {
        return worker->index >= 0 || worker->retry >= 0;
    });
    const bool alive = std::any_of(workers_.begin(), workers_.end(),
                                   [](const auto& worker) { return worker->process != nullptr; });
    if (searching || (alive && !waiting_.empty())) return;
    // Counts positions given up after MaxAttempts as well as those still waiting when no process
    // is left.
    const int left = static_cast<int>(positions_.size()) - done_;
    if (left == 0)
        EndRun(true, {});
    else
        EndRun(false, QStringLiteral("%1 of %2 positions were not analysed: %3")
                          .arg(left)
                          .arg(positions_.size())
                          .arg(lastFailure_));
}

void GameAnalysis::Cancel() {
    if (running_) EndRun(false, QStringLiteral("cancelled"));
}

void GameAnalysis::EndRun(bool complete, const QString& why) {
    // Cleared first, so that a late call of Feed, Finish or EndIfDone does nothing.
    running_ = false;
    for (auto& worker : workers_)
        Discard(worker->process);
    workers_.clear();
    waiting_.clear();
    // Comes last, when the run's workers and queue are gone, so that a receiver may call Start
    // from its handler.
    emit finished(complete, why);
}
