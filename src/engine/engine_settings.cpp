/*
 * Derives defaults and upper limits from the machine's memory and cores, and carries the settings
 * to and from QSettings. Load starts from Defaults and forces each number into its range, so
 * settings brought over from a larger machine still fit this one. Save writes the keys that Load
 * reads, in the same group.
 */
#include "engine_settings.h"

#include <QSettings>
#include <QThread>

#include <algorithm>
#include <unistd.h>

namespace {

qint64 MemoryMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 when it cannot tell; 1024 MB is then assumed.
    if (pages <= 0 || pageSize <= 0) return 1024;
    return static_cast<qint64>(pages) * pageSize / (1024 * 1024);
}

int Cores() {
    // At least 1, because Load uses this as the upper bound of a clamp that begins at 1.
    return std::max(1, QThread::idealThreadCount());
}

} // namespace

int MaxHashMegabytes() {
    // Half the memory: 8192 MB allows 4096. It never falls below MinHash, which keeps the bounds
    // of the clamp in Load in order.
    return static_cast<int>(std::clamp<qint64>(MemoryMegabytes() / 2, EngineSettings::MinHash, 65536));
}

EngineSettings EngineSettings::Defaults() {
    EngineSettings defaults;
    defaults.threads = std::max(1, Cores() / 2);
    defaults.hashMegabytes =
        static_cast<int>(std::clamp<qint64>(MemoryMegabytes() / 16, MinHash, 256));
    return defaults;
}

EngineSettings EngineSettings::Load(QSettings& settings) {
    const EngineSettings defaults = Defaults();
    EngineSettings loaded;
    settings.beginGroup(QStringLiteral("Engine"));
    loaded.enginePath = settings.value(QStringLiteral("path")).toString();
    // A missing or unreadable value gives the fallback, while a number out of range goes to the
    // nearest bound: 64 threads on 8 cores become 8.
    auto number = [&](const char* key, int fallback, int low, int high) {
        bool ok = false;
        const int value = settings.value(QLatin1String(key)).toInt(&ok);
        return ok ? std::clamp(value, low, high) : fallback;
    };
    loaded.threads = number("threads", defaults.threads, 1, Cores());
    loaded.hashMegabytes = number("hash", defaults.hashMegabytes, MinHash, MaxHashMegabytes());
    loaded.lines = number("lines", defaults.lines, 1, MaxLines);
    loaded.gameDepth = number("gameDepth", defaults.gameDepth, 1, 40);
    settings.endGroup();
    return loaded;
}

void EngineSettings::Save(QSettings& settings) const {
    settings.beginGroup(QStringLiteral("Engine"));
    settings.setValue(QStringLiteral("path"), enginePath);
    settings.setValue(QStringLiteral("threads"), threads);
    settings.setValue(QStringLiteral("hash"), hashMegabytes);
    settings.setValue(QStringLiteral("lines"), lines);
    settings.setValue(QStringLiteral("gameDepth"), gameDepth);
    settings.endGroup();
}

EngineSettings EngineSettings::Remembered() {
    QSettings settings(QStringLiteral("Tolvar"), QStringLiteral("Tolvar"));
    return Load(settings);
}

void EngineSettings::Remember() const {
    QSettings settings(QStringLiteral("Tolvar"), QStringLiteral("Tolvar"));
    Save(settings);
}
