// The main window's part of what the user sets and the program remembers: the text size
// (View → Larger Text, Smaller Text), the way of keys (View → Classic Keys, --classic-keys),
// the window's size and place, and File → Recent Files. Kept in ViewerSettings.
#pragma once

#include <string>

#include <QFont>
#include <QObject>

#include "board_layout.h"
#include "navigation_keys.h"
#include "viewer_settings.h"

class QMenu;
class TKovWindow;

// The text's size in points on a screen: the desktop's font size where the desktop scales
// its screens itself (a pixel ratio above 1), else grown with the screen's density beyond
// 96 dots an inch, up to two and a half times, in whole points.
double StartTextPoints(double desktopPoints, double pixelRatio, double dotsPerInch);
// One step larger or smaller, within the sizes offered.
double LargerTextPoints(double points);
double SmallerTextPoints(double points);

class WindowPreferences : public QObject {
    Q_OBJECT

  public:
    // Answers the window's commands for them; reads the settings, but changes nothing on the
    // screen before Restore.
    explicit WindowPreferences(TKovWindow& window);
    // Remembers the window's size and place, once Restore has shown it.
    ~WindowPreferences() override;

    // Once the window is made: its size and place of the last run, the menus' items and the
    // text size.
    void Restore();

    KeyMode Keys() const { return keys_; }
    void SetKeys(KeyMode keys);
    double TextPoints() const { return points_; }
    void SetTextPoints(double points);
    // The font of the score, the tags and the labels.
    QFont TextFont() const;
    // The room the labels need for their text in that font.
    LabelRoom TextLabelRoom() const;

    // A file just opened, which goes first among the recent files.
    void FileOpened(const std::string& path);
    // Opens a recent file, or says that it is gone and takes it off the list.
    void OpenRecentFile(const QString& path);
    QMenu* RecentFilesMenu() const { return recentMenu_; }

    ViewerSettings& Settings() { return settings_; }

  signals:
    void TextFontChanged(const QFont& font);
    void KeysChanged(KeyMode keys);

  private:
    void ShowTextFont();
    void ShowRecentFiles();

    TKovWindow& window_;
    ViewerSettings settings_;
    KeyMode keys_ = KeyMode::Today;
    double points_ = 0;
    QMenu* recentMenu_ = nullptr;
    bool restored_ = false;
};
