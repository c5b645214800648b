/*
 * Keeps each setting under its own key in one INI file through a single QSettings object. Getters
 * turn missing or unusable values into defaults, and setters store and then sync, so nothing waits
 * for the object's destruction.
 */
#include "viewer_settings.h"

#include <QStandardPaths>

namespace {

// The part before the slash becomes the INI section. Renaming a key leaves values already saved
// under the old one unread.
constexpr auto GeometryKey = "window/geometry";
constexpr auto ThemeKey = "board/theme";
constexpr auto TextPointsKey = "text/points";
constexpr auto ClassicKeysKey = "keys/classic";
constexpr auto RecentFilesKey = "files/recent";

QString ConfigurationFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tolvar/tolvar.conf");
}

} // namespace

ViewerSettings::ViewerSettings() : ViewerSettings(ConfigurationFile()) {}

ViewerSettings::ViewerSettings(const QString& file) : settings_(file, QSettings::IniFormat) {}

QByteArray ViewerSettings::WindowGeometry() const {
    return settings_.value(GeometryKey).toByteArray();
}

void ViewerSettings::SetWindowGeometry(const QByteArray& geometry) {
    settings_.setValue(GeometryKey, geometry);
    settings_.sync();
}

QString ViewerSettings::ThemeName() const {
    return settings_.value(ThemeKey).toString();
}

void ViewerSettings::SetThemeName(const QString& name) {
    settings_.setValue(ThemeKey, name);
    settings_.sync();
}

double ViewerSettings::TextPoints() const {
    bool number = false;
    const double points = settings_.value(TextPointsKey).toDouble(&number);
    // Text that is no number, zero, negative values and NaN all read as 0, the mark for no chosen
    // size.
    return number && points > 0 ? points : 0;
}

void ViewerSettings::SetTextPoints(double points) {
    settings_.setValue(TextPointsKey, points);
    settings_.sync();
}

bool ViewerSettings::ClassicKeys() const {
    return settings_.value(ClassicKeysKey, false).toBool();
}

void ViewerSettings::SetClassicKeys(bool classic) {
    settings_.setValue(ClassicKeysKey, classic);
    settings_.sync();
}

QStringList ViewerSettings::RecentFiles() const {
    QStringList files = settings_.value(RecentFilesKey).toStringList();
    // Empty and repeated entries go before the trimming, so they use up none of the kept places;
    // of repeats, the first and so latest stays.
    files.removeAll(QString());
    files.removeDuplicates();
    while (files.size() > RecentFilesKept) files.removeLast();
    return files;
}

void ViewerSettings::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    // Removing before prepending moves a known path up without dropping another: adding c to a, b,
    // c gives c, a, b. Paths are compared as text, so two spellings of one file are two entries.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > RecentFilesKept) files.removeLast();
    settings_.setValue(RecentFilesKey, files);
    settings_.sync();
}

void ViewerSettings::RemoveRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    files.removeAll(path);
    settings_.setValue(RecentFilesKey, files);
    settings_.sync();
}
