// The analysis that follows the board: one engine process for the program's whole run,
// searching without end the position last asked for. A new position stops the search and,
// after a short pause that lets a held key go by, starts the next; what the engine says of an
// earlier position is never taken for the new one. Its failures are states with a Restart.
#pragma once

#include "analysis.h"
#include "engine_settings.h"
#include "uci_process.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

class LiveAnalysis : public QObject {
    Q_OBJECT

  public:
    enum class State {
        Off,       // not asked to analyse
        Starting,  // the engine is being started
        Analysing, // it searches the position, or will once the pause is over
        GameOver,  // the position is a checkmate or stalemate: no engine asked
        NoEngine,  // none found
        Failed,    // the engine failed (Failure() says how), until Restart
    };

    explicit LiveAnalysis(const EngineSettings& settings, QObject* parent = nullptr);

    // The pause between a new position and its search.
    static constexpr int DebounceMs = 40;

    State GetState() const { return state_; }
    EngineFailure Failure() const { return failure_; }
    // How it failed, in words; the engine's name while it works.
    QString StateText() const { return stateText_; }
    QString EngineName() const;
    // The engine program in use, or last tried.
    QString Program() const { return process_.Program(); }
    const Analysis& Current() const { return current_; }
    const EngineSettings& Settings() const { return settings_; }

    void SetTimeouts(const UciTimeouts& timeouts);

  public slots:
    // Analyses this position from now on; Current() holds it, without lines, at once.
    void Analyse(const FenPosition& position, bool chess960);
    // Analysis off: the search stops, the process stays for the next time.
    void StopAnalysing();
    // Another engine file restarts the engine; other settings apply to the next search.
    void SetSettings(const EngineSettings& settings);
    // A new engine process, from the first candidate on.
    void Restart();

  signals:
    void stateChanged(LiveAnalysis::State state);
    // Current() has something new for the position asked for.
    void analysisChanged(const Analysis& analysis);

  private:
    void Dispatch();
    void StartEngine();
    void SendOptions();
    void Read(const UciInfo& info);
    void EngineFailed(EngineFailure failure, const QString& why);
    void SetState(State state, const QString& text = {});

    EngineSettings settings_;
    UciProcess process_;
    QTimer debounce_;
    QStringList candidates_;
    qsizetype candidate_ = 0;
    EngineFailure failure_ = EngineFailure::None;
    State state_ = State::Off;
    QString stateText_;
    Analysis current_;
    bool wanted_ = false;      // a position is waiting for its search
    bool searchingCurrent_ = false; // the running search is the current position's
};
