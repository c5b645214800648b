/*
 * Puts the engine tests on known ground: environment variables set and put back by scope,
 * positions read from FEN, and waits that keep the event loop running. The variables must be in
 * place before an engine is looked for or started, so a test holds on to the guard for as long as
 * it may start one.
 */
#include "engine_test_support.h"

#include "engine_discovery.h"

#include <QFile>
#include <QTest>

#include <cstdlib>

ScopedEnvironment::ScopedEnvironment(const Values& values) {
    for (const auto& [name, value] : values) {
        saved_[name] = qEnvironmentVariableIsSet(name.c_str()) ? std::optional(qgetenv(name.c_str()))
                                                                : std::nullopt;
        // An empty value means unset, so no variable can be given an empty string through this
        // class.
        if (value.empty())
            qunsetenv(name.c_str());
        else
            qputenv(name.c_str(), QByteArray::fromStdString(value));
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name.c_str(), *value);
        else
            qunsetenv(name.c_str());
    }
}

ScopedEnvironment FakeEngine(const std::string& mode, const QString& log,
                             const std::map<std::string, std::string>& more) {
    std::map<std::string, std::string> values = more;
    values["TOLVAR_ENGINE"] = TOLVAR_FAKE_ENGINE;
    values["FAKE_UCI_MODE"] = mode;
    values["FAKE_UCI_LOG"] = log.toStdString();
    // The guard cannot be copied; returned this way it is built directly in the caller, and so
    // restores once.
    return ScopedEnvironment(values);
}

FenPosition FromFen(const std::string& fen, bool chess960) {
    FenPosition position;
    if (ReadFen(fen, chess960, position) != FenFault::None) std::abort();
    return position;
}

FenPosition StartWithNumber(int moveNumber, bool whiteToMove) {
    return FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR " +
                   std::string(whiteToMove ? "w" : "b") + " KQkq - 0 " + std::to_string(moveNumber));
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

QString RealEngine() {
    // A fake engine named there must not pass for the real one.
    const ScopedEnvironment none(ScopedEnvironment::Values{{"TOLVAR_ENGINE", ""}});
    return EngineCandidates({}).value(0);
}

QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
