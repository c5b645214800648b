// The engine's settings, their defaults and their keeping; where the engine is looked for.
#include "engine_discovery.h"
#include "engine_settings.h"
#include "engine_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(EngineSettings, DefaultsSuitTheMachine) {
    const EngineSettings defaults = EngineSettings::Defaults();
    // Half the threads, but at least one: 8 gives 4, while 1 / 2 is 0 and becomes 1.
    EXPECT_EQ(defaults.threads, std::max(1, QThread::idealThreadCount() / 2));
    EXPECT_GE(defaults.hashMegabytes, EngineSettings::MinHash);
    EXPECT_LE(defaults.hashMegabytes, 256);
    EXPECT_EQ(defaults.lines, 3);
    EXPECT_TRUE(defaults.enginePath.isEmpty());
}

TEST(EngineSettings, AreRememberedAndBroughtIntoRange) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    EngineSettings chosen = EngineSettings::Defaults();
    chosen.enginePath = QStringLiteral("/opt/engines/lc0");
    chosen.threads = 1;
    chosen.hashMegabytes = 64;
    chosen.lines = 5;
    chosen.gameDepth = 12;
    {
        // The block ends this object before the next one is made; its destructor writes the values
        // to the file.
        QSettings settings(file, QSettings::IniFormat);
        chosen.Save(settings);
    }
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(EngineSettings::Load(settings), chosen);
    // Numbers out of range go to the nearest bound, so 9 lines become the maximum and a hash of 1
    // the minimum. Text that is no number has no nearest bound and gives the default.
    settings.setValue(QStringLiteral("Engine/lines"), 9);
    settings.setValue(QStringLiteral("Engine/threads"), QStringLiteral("many"));
    settings.setValue(QStringLiteral("Engine/hash"), 1);
    const EngineSettings loaded = EngineSettings::Load(settings);
    EXPECT_EQ(loaded.lines, EngineSettings::MaxLines);
    EXPECT_EQ(loaded.threads, EngineSettings::Defaults().threads);
    EXPECT_EQ(loaded.hashMegabytes, EngineSettings::MinHash);
}

TEST(EngineDiscovery, TakesTheChosenEngineThenStockfishOnThePath) {
    QTemporaryDir dir;
    const QString onPath = dir.filePath(QStringLiteral("stockfish"));
    const QString chosen = dir.filePath(QStringLiteral("chosen"));
    const QString notExecutable = dir.filePath(QStringLiteral("plain"));
    // QFile::copy keeps the permissions, so the copies can be run like the fake engine, until the
    // next line takes that right from one of them.
    for (const QString& path : {onPath, chosen, notExecutable}) QFile::copy(TOLVAR_FAKE_ENGINE, path);
    QFile::setPermissions(notExecutable, QFile::ReadOwner);
    // With this folder as the whole path, the stockfish found there is the copy and not an
    // installed one.
    const ScopedEnvironment environment(ScopedEnvironment::Values{{"TOLVAR_ENGINE", ""}, {"PATH", dir.path().toStdString()}});
    QStringList found = EngineCandidates(chosen);
    // Only the first two places are fixed; others may follow.
    ASSERT_GE(found.size(), 2);
    EXPECT_EQ(found[0], chosen);
    EXPECT_EQ(found[1], onPath);
    // A chosen file that cannot be run is passed over, and the search goes on.
    EXPECT_EQ(EngineCandidates(notExecutable).value(0), onPath);
    // An engine that is both chosen and on the path is listed once.
    EXPECT_EQ(EngineCandidates(onPath).count(onPath), 1);
}

TEST(EngineDiscovery, TolvarEngineNamesTheEngineOutright) {
    {
        const ScopedEnvironment environment(ScopedEnvironment::Values{{"TOLVAR_ENGINE", TOLVAR_FAKE_ENGINE}});
        // The chosen engine is not even added behind the named one.
        EXPECT_EQ(EngineCandidates(QStringLiteral("/usr/games/stockfish")),
                  QStringList{QFileInfo(TOLVAR_FAKE_ENGINE).absoluteFilePath()});
    }
    // A name that leads nowhere gives an empty list, with no way back to the chosen engine.
    const ScopedEnvironment nowhere(ScopedEnvironment::Values{{"TOLVAR_ENGINE", "/nowhere/engine"}});
    EXPECT_TRUE(EngineCandidates(QStringLiteral("/usr/games/stockfish")).isEmpty());
}

} // namespace
