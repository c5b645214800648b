// What the viewer remembers between runs, in the desktop's configuration folder
// ($XDG_CONFIG_HOME/Tolvar/tolvar.conf, usually ~/.config): each setting a plain getter and
// setter, written at once. A setting never written reads as its default.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

class ViewerSettings {
  public:
    // How many files File → Recent Files keeps.
    static constexpr int RecentFilesKept = 10;

    // The file in the configuration folder as it is named now.
    ViewerSettings();
    // The file given, for tests and other homes.
    explicit ViewerSettings(const QString& file);

    // The file the settings live in.
    QString FileName() const { return settings_.fileName(); }

    // The main window's size and place, as QWidget::saveGeometry gives them; empty when
    // never saved.
    QByteArray WindowGeometry() const;
    void SetWindowGeometry(const QByteArray& geometry);

    // The board theme's name; empty for the program's default.
    QString ThemeName() const;
    void SetThemeName(const QString& name);

    // The text's size in points; 0 while never chosen, when the screen's gives it.
    double TextPoints() const;
    void SetTextPoints(double points);

    bool ClassicKeys() const;
    void SetClassicKeys(bool classic);

    // The files opened last, the latest first, each once.
    QStringList RecentFiles() const;
    // Puts the file first, dropping the oldest beyond RecentFilesKept.
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);

  private:
    QSettings settings_;
};
