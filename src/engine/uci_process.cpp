/*
 * Runs one engine as a child process and speaks UCI with it. Start writes "uci", and the replies
 * lead through Handshaking and Readying to Ready; Search and StopSearch lead on to Searching and
 * Stopping, and a bestmove returns to Ready. One timer limits both waits, for the handshake and
 * for the end of a stopped search, which do not overlap. Every failure passes through Fail, which
 * kills the process before it emits failed.
 */
#include "uci_process.h"

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <limits>
#include <sys/prctl.h>

namespace {

// Longer than any line an engine writes: a "line" beyond this is no UCI.
constexpr qint64 MaxLineBytes = 1 << 20;

bool IsText(const QByteArray& bytes, QString& text) {
    // fromUtf8 puts the replacement character where bytes are not valid UTF-8, so finding one
    // reveals binary output.
    text = QString::fromUtf8(bytes);
    for (const QChar c : text)
        if (c == QChar::ReplacementCharacter || (c.unicode() < 0x20 && c != u'\t')) return false;
    return true;
}

QString Seconds(int ms) {
    return QString::number(ms / 1000.0, 'g', 2) + QStringLiteral(" s");
}

} // namespace

UciProcess::UciProcess(const UciTimeouts& timeouts, QObject* parent)
    : QObject(parent), timeouts_(timeouts) {
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, &UciProcess::TimedOut);
}

UciProcess::~UciProcess() {
    if (!process_) return;
    // Disconnected first, so that the engine's end does not call Ended on an object being
    // destroyed.
    process_->disconnect(this);
    if (IsRunning()) {
        Write(QStringLiteral("quit"));
        if (!process_->waitForFinished(500)) {
            process_->kill();
            process_->waitForFinished(1000);
        }
    }
}

bool UciProcess::IsRunning() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

QString UciProcess::Named() const {
    return name_.isEmpty() ? QFileInfo(program_).fileName() : name_;
}

void UciProcess::Start(const QString& program) {
    // Ends any earlier engine; the options noted below belong to that one and are cleared as well.
    Kill();
    program_ = program;
    name_.clear();
    offered_.clear();
    sent_.clear();
    pending_.clear();
    process_ = new QProcess(this);
    process_->setProgram(program);
    process_->setStandardErrorFile(QProcess::nullDevice());
    // The engine dies with the program, also when the program itself is killed.
    process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    connect(process_, &QProcess::readyReadStandardOutput, this, &UciProcess::ReadOutput);
    connect(process_, &QProcess::finished, this, &UciProcess::Ended);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors are left aside here; a crash also emits finished and is reported by Ended.
        if (error == QProcess::FailedToStart)
            Fail(EngineFailure::NotStarted,
                 QStringLiteral("%1 could not be started: %2").arg(program_, process_->errorString()));
    });
    // Set before start(), which may call Fail before it returns. The state is then Failed, or
    // whatever a slot made of it, and the test below decides whether "uci" is written.
    state_ = State::Handshaking;
    answerTimer_.start(timeouts_.handshakeMs);
    process_->start(QIODevice::ReadWrite);
    if (state_ == State::Handshaking) Write(QStringLiteral("uci"));
}

void UciProcess::Kill() {
    answerTimer_.stop();
    if (process_) {
        // Without this the kill would emit finished, and Ended would report a failure nobody asked
        // about.
        process_->disconnect(this);
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished(1000);
        }
        // Kill can run inside a signal of this very QProcess, for instance from ReadOutput through
        // Fail, so the object must live until the event loop runs again.
        process_->deleteLater();
        process_ = nullptr;
    }
    state_ = State::NotRunning;
}

void UciProcess::Write(const QString& line) {
    if (process_ && process_->state() != QProcess::NotRunning) process_->write((line + u'\n').toUtf8());
}

void UciProcess::SetOption(const QString& name, const QString& value) {
    const auto offered = offered_.constFind(name);
    // An option the engine did not offer is dropped silently.
    if (offered == offered_.constEnd()) return;
    QString wanted = value;
    if (const std::optional<SpinRange>& range = *offered) {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        if (!ok) return;
        // With a range of 1 to 512, a value of 600 becomes 512. Options other than spin have no
        // range and keep their text.
        wanted = QString::number(std::clamp(number, range->min, range->max));
    }
    // Going from 2 to 4 and back to 2 between searches leaves nothing to send, as the engine still
    // has 2.
    if (sent_.value(name) == wanted)
        pending_.remove(name);
    else
        pending_.insert(name, wanted);
}

void UciProcess::Search(const QString& fen, const QString& goArguments) {
    if (state_ != State::Ready) return;
    // Options wait until here because UCI takes them only while the engine is not searching.
    for (auto option = pending_.cbegin(); option != pending_.cend(); ++option) {
        Write(QStringLiteral("setoption name %1 value %2").arg(option.key(), option.value()));
        sent_.insert(option.key(), option.value());
    }
    pending_.clear();
    Write(QStringLiteral("position fen ") + fen);
    Write(QStringLiteral("go ") + goArguments);
    state_ = State::Searching;
}

void UciProcess::StopSearch() {
    // A second call while Stopping does nothing, so the timer is not started afresh.
    if (state_ != State::Searching) return;
    Write(QStringLiteral("stop"));
    state_ = State::Stopping;
    answerTimer_.start(timeouts_.stopMs);
}

void UciProcess::ReadOutput() {
    // process_ is tested on every round, since a slot reached from ReadLine may call Kill, which
    // sets it to null.
    while (process_ && process_->canReadLine()) {
        QString line;
        if (!IsText(process_->readLine().trimmed(), line)) {
            Fail(EngineFailure::Garbage, QStringLiteral("%1 wrote something that is not text").arg(Named()));
            return;
        }
        ReadLine(line);
    }
    // What remains here is the start of an unfinished line; the limit keeps it from growing
    // without end.
    if (process_ && process_->bytesAvailable() > MaxLineBytes)
        Fail(EngineFailure::Garbage, QStringLiteral("%1 wrote a line without end").arg(Named()));
}

void UciProcess::ReadLine(const QString& line) {
    if (state_ == State::Handshaking || state_ == State::Readying) {
        ReadHandshakeLine(line);
        return;
    }
    if (line.startsWith(QLatin1String("info"))) {
        const std::optional<UciInfo> info = ReadInfoLine(line);
        if (!info) {
            Fail(EngineFailure::Garbage, QStringLiteral("%1 wrote a line that does not read: \"%2\"")
                                             .arg(Named(), line.left(80)));
            return;
        }
        // Lines that arrive after the stop are still checked but not passed on.
        if (state_ == State::Searching && !info->text) emit infoRead(*info);
    } else if (line.startsWith(QLatin1String("bestmove"))) {
        if (!IsSearching()) return;
        const bool stopped = state_ == State::Stopping;
        answerTimer_.stop();
        // The state changes before the signal because a slot may call Search at once, and Search
        // does nothing unless the state is Ready. For the same reason stopped is read beforehand.
        state_ = State::Ready;
        // From "bestmove e2e4 ponder e7e5" this takes "e2e4".
        emit searchEnded(line.section(u' ', 1, 1, QString::SectionSkipEmpty), stopped);
    }
    // The protocol has the rest skipped.
}

void UciProcess::ReadHandshakeLine(const QString& line) {
    if (line.startsWith(QLatin1String("id name "))) {
        name_ = line.mid(8).trimmed();
    } else if (line.startsWith(QLatin1String("option name "))) {
        ReadOption(line);
    } else if (line == QLatin1String("uciok") && state_ == State::Handshaking) {
        state_ = State::Readying;
        // The timer begun in Start keeps running, so the handshake limit covers the wait for
        // "readyok" too.
        Write(QStringLiteral("isready"));
    } else if (line == QLatin1String("readyok") && state_ == State::Readying) {
        answerTimer_.stop();
        state_ = State::Ready;
        emit ready();
    }
}

void UciProcess::ReadOption(const QString& line) {
    // "option name Hash type spin default 16 min 1 max 33554432": a name may hold spaces.
    const qsizetype type = line.indexOf(QLatin1String(" type "));
    if (type < 0) return;
    // 12 is the length of "option name ". In the line above " type " begins at 16, so the name is
    // the 4 characters from 12, "Hash".
    const QString name = line.mid(12, type - 12).trimmed();
    const QStringList words = line.mid(type + 1).split(u' ', Qt::SkipEmptyParts);
    if (words.value(1) != QLatin1String("spin")) {
        // Noted without a range, so that SetOption still knows the option exists.
        offered_.insert(name, std::nullopt);
        return;
    }
    const qsizetype min = words.indexOf(QLatin1String("min")), max = words.indexOf(QLatin1String("max"));
    // Stands in for a bound the line leaves out: 0 below, no limit above.
    SpinRange range{0, std::numeric_limits<qint64>::max()};
    if (min >= 0) range.min = words.value(min + 1).toLongLong();
    if (max >= 0) range.max = words.value(max + 1).toLongLong();
    offered_.insert(name, range);
}

void UciProcess::TimedOut() {
    if (state_ == State::Handshaking || state_ == State::Readying)
        Fail(EngineFailure::NoHandshake, QStringLiteral("%1 did not answer the UCI handshake within %2")
                                             .arg(Named(), Seconds(timeouts_.handshakeMs)));
    else if (state_ == State::Stopping)
        Fail(EngineFailure::NotResponding, QStringLiteral("%1 did not end its search within %2 of being asked")
                                               .arg(Named(), Seconds(timeouts_.stopMs)));
}

void UciProcess::Ended() {
    // Kill disconnects this slot, so it runs only when the engine ends on its own, and even status
    // 0 is then a failure. The text is made before Fail, which sets process_ to null.
    const QString how = process_->exitStatus() == QProcess::CrashExit
                            ? QStringLiteral("crashed")
                            : QStringLiteral("ended with status %1").arg(process_->exitCode());
    Fail(EngineFailure::Crashed, QStringLiteral("%1 %2").arg(Named(), how));
}

void UciProcess::Fail(EngineFailure failure, const QString& why) {
    Kill();
    // Set after Kill, which leaves NotRunning. The signal comes last because a slot may start
    // another engine straight away, as LiveAnalysis does, and its state must not be overwritten.
    state_ = State::Failed;
    emit failed(failure, why);
}
