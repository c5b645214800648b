/*
 * Keeps one engine searching the position last handed to Analyse and turns its info lines into
 * scores and move texts. Analyse records the position and starts the pause; Dispatch sends the
 * search, and runs again when the pause ends, the engine gets ready or a search ends, so a call
 * that comes too early is simply dropped. Two flags steer this: wanted_ marks a position whose
 * search is still to be sent, searchingCurrent_ lets Read accept lines. Failures arrive in
 * EngineFailed, which tries the next candidate while starting and otherwise settles in Failed.
 */
#include "live_analysis.h"

#include "engine_discovery.h"
#include "fen_writer.h"

#include <QFileInfo>

LiveAnalysis::LiveAnalysis(const EngineSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings), process_(UciTimeouts{}, this) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(DebounceMs);
    connect(&debounce_, &QTimer::timeout, this, &LiveAnalysis::Dispatch);
    connect(&process_, &UciProcess::ready, this, [this] {
        if (state_ == State::Starting) SetState(State::Analysing, EngineName());
        Dispatch();
    });
    connect(&process_, &UciProcess::infoRead, this, &LiveAnalysis::Read);
    // Comes after a stop as well as after a search that ended by itself; Dispatch starts another
    // only if wanted_ is set.
    connect(&process_, &UciProcess::searchEnded, this, [this] {
        searchingCurrent_ = false;
        Dispatch();
    });
    connect(&process_, &UciProcess::failed, this, &LiveAnalysis::EngineFailed);
}

QString LiveAnalysis::EngineName() const {
    const QString name = process_.EngineName();
    return name.isEmpty() ? QFileInfo(process_.Program()).fileName() : name;
}

void LiveAnalysis::SetTimeouts(const UciTimeouts& timeouts) {
    process_.SetTimeouts(timeouts);
}

void LiveAnalysis::SetState(State state, const QString& text) {
    // The fields are set before the signal, so a slot that asks for the state or its text gets the
    // new ones.
    const bool changed = state != state_ || text != stateText_;
    state_ = state;
    stateText_ = text;
    if (changed) emit stateChanged(state);
}

void LiveAnalysis::Analyse(const FenPosition& position, bool chess960) {
    current_ = Analysis{};
    current_.position = position;
    current_.chess960 = chess960;
    current_.fen = QString::fromStdString(
        WriteFen(position.position, position.halfMoveClock, position.fullMoveNumber));
    current_.end = GameEndOf(position.position);
    current_.lines.resize(settings_.lines);
    // Cleared before the stop is sent: lines the old search still writes must not land in the new
    // current_.
    searchingCurrent_ = false;
    process_.StopSearch();
    wanted_ = current_.end == GameEnd::None;
    emit analysisChanged(current_);
    if (!wanted_) {
        debounce_.stop();
        SetState(State::GameOver);
        return;
    }
    if (state_ == State::Failed || state_ == State::NoEngine) return;
    if (!process_.IsRunning()) {
        StartEngine();
    } else if (state_ != State::Starting) {
        // Starting is left as it is, because EngineFailed goes on to the next candidate only in
        // that state.
        SetState(State::Analysing, EngineName());
    }
    debounce_.start();
}

void LiveAnalysis::StopAnalysing() {
    wanted_ = false;
    searchingCurrent_ = false;
    debounce_.stop();
    process_.StopSearch();
    failure_ = EngineFailure::None;
    SetState(State::Off);
}

void LiveAnalysis::SetSettings(const EngineSettings& settings) {
    const bool otherEngine = settings.enginePath != settings_.enginePath;
    settings_ = settings;
    // Read indexes lines up to settings_.lines, so both must change together.
    current_.lines.resize(settings_.lines);
    if (otherEngine && process_.IsRunning()) {
        Restart();
    } else if (searchingCurrent_) {
        // The search begins again with the new options.
        searchingCurrent_ = false;
        // Dispatch cleared wanted_ when it sent the search. Setting it again makes the searchEnded
        // that follows the stop send the same position with the new options.
        wanted_ = true;
        process_.StopSearch();
    }
}

void LiveAnalysis::Restart() {
    process_.Kill();
    failure_ = EngineFailure::None;
    searchingCurrent_ = false;
    wanted_ = !current_.fen.isEmpty() && current_.end == GameEnd::None;
    StartEngine();
}

void LiveAnalysis::StartEngine() {
    candidates_ = EngineCandidates(settings_.enginePath);
    candidate_ = 0;
    if (candidates_.isEmpty()) {
        SetState(State::NoEngine, QStringLiteral("No chess engine was found."));
        return;
    }
    // The state comes before Start, which can report a failure before it returns; EngineFailed
    // must then already see Starting.
    SetState(State::Starting, QStringLiteral("Starting %1…").arg(QFileInfo(candidates_[0]).fileName()));
    process_.Start(candidates_[0]);
}

void LiveAnalysis::Dispatch() {
    if (!wanted_ || state_ != State::Analysing || debounce_.isActive()) return;
    if (process_.IsSearching()) {
        // The new search has to wait for the old one's bestmove; searchEnded then calls Dispatch
        // again.
        process_.StopSearch();
        return;
    }
    if (!process_.IsReady()) return;
    SendOptions();
    process_.Search(current_.fen, QStringLiteral("infinite"));
    wanted_ = false;
    searchingCurrent_ = true;
}

void LiveAnalysis::SendOptions() {
    process_.SetOption(QStringLiteral("Threads"), QString::number(settings_.threads));
    process_.SetOption(QStringLiteral("Hash"), QString::number(settings_.hashMegabytes));
    process_.SetOption(QStringLiteral("MultiPV"), QString::number(settings_.lines));
    process_.SetOption(QStringLiteral("UCI_AnalyseMode"), QStringLiteral("true"));
    process_.SetOption(QStringLiteral("UCI_Chess960"),
                       current_.chess960 ? QStringLiteral("true") : QStringLiteral("false"));
}

void LiveAnalysis::Read(const UciInfo& info) {
    if (!searchingCurrent_) return;
    if (info.nodes >= 0) current_.nodes = info.nodes;
    if (info.nps >= 0) current_.nps = info.nps;
    // ReadInfoLine accepts no multipv below 1, so with this upper bound the index multipv - 1
    // stays within lines.
    if (!info.hasScore || info.pv.isEmpty() || info.multipv > settings_.lines) return;
    std::optional<std::vector<PlayedMove>> moves =
        PlayEngineLine(current_.position, current_.chess960, info.pv);
    if (!moves) {
        // Kill emits no failed signal, so EngineFailed is called directly.
        process_.Kill();
        EngineFailed(EngineFailure::Garbage,
                     QStringLiteral("%1 gave a line that cannot be played in this position: %2")
                         .arg(EngineName(), info.pv.mid(0, 6).join(u' ')));
        return;
    }
    AnalysisLine& line = current_.lines[info.multipv - 1];
    line.depth = info.depth;
    // The engine speaks for the side to move; the pane for White.
    const int sign = current_.position.position.tomove == 1 ? 1 : -1;
    line.score = {info.mate ? Score::Kind::Mate : Score::Kind::Centipawns, sign * info.scoreValue};
    line.text = NumberedLine(*moves);
    line.moves = std::move(*moves);
    if (info.multipv == 1) current_.depth = info.depth;
    emit analysisChanged(current_);
}

void LiveAnalysis::EngineFailed(EngineFailure failure, const QString& why) {
    searchingCurrent_ = false;
    // With three candidates, failures at index 0 and 1 start the next one; at index 2 the test 3 <
    // 3 fails and the state becomes Failed.
    if (state_ == State::Starting && candidate_ + 1 < candidates_.size()) {
        // Not a UCI engine: the next one found may be.
        process_.Start(candidates_[++candidate_]);
        return;
    }
    wanted_ = !current_.fen.isEmpty() && current_.end == GameEnd::None;
    failure_ = failure;
    SetState(State::Failed, why);
}
