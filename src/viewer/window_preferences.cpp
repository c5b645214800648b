/*
 * Carries the stored settings (the way of keys, text size, window geometry and recent files) to
 * the window, and stores what the user changes. The constructor settles the keys and binds the
 * commands; Restore comes later, once the menus and text controls it reaches for exist. Changes
 * then pass through SetKeys and SetTextPoints, which store the value before they emit the signal
 * that the variation chooser and the window's layout follow.
 */
#include "window_preferences.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include "command_ids.h"
#include "commandline.h"
#include "kovarin.h"
#include "platform/modal.h"

namespace {

constexpr double LeastPoints = 6;
constexpr double MostPoints = 40;
// Below this density the desktop's size is kept: most screens say about 96, many a little more.
constexpr double DenseScreenDotsPerInch = 144;
// Reached at 240 dots per inch; denser screens get no larger start.
constexpr double LargestStartScale = 2.5;

// Qt menus take a single & as the mark of a shortcut letter, so "a&b.pgn" must be given as
// "a&&b.pgn" to show its ampersand.
QString ShownPath(const QString& path) {
    QString shown = path;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// A pixel ratio above 1 means Qt already enlarges the text, so scaling here would do it twice.
// Otherwise 10 points become 20 at 192 dots per inch, and 25 at 288, where the limit holds.
double StartTextPoints(double desktopPoints, double pixelRatio, double dotsPerInch) {
    if (pixelRatio > 1 || dotsPerInch < DenseScreenDotsPerInch) return desktopPoints;
    const double scale = std::min(dotsPerInch / 96, LargestStartScale);
    return std::clamp(std::round(desktopPoints * scale), LeastPoints, MostPoints);
}

double LargerTextPoints(double points) {
    // Steps of a point at the usual sizes, wider ones beyond.
    const double step = points >= 16 ? 2 : 1;
    // Rounding down first brings a fractional size onto whole points: 10.5 goes to 11, 16 to 18,
    // and 40 stays.
    return std::clamp(std::floor(points) + step, LeastPoints, MostPoints);
}

double SmallerTextPoints(double points) {
    // Strictly above 16, unlike the step up, so that 16 to 18 and back to 16 retrace each other,
    // while 16 itself goes down to 15.
    const double step = points > 16 ? 2 : 1;
    return std::clamp(std::ceil(points) - step, LeastPoints, MostPoints);
}

WindowPreferences::WindowPreferences(TKovWindow& window) : window_(window) {
    const bool asked = QCoreApplication::arguments().contains(QLatin1String(ClassicKeysFlag));
    // The flag holds for this run: the choice is stored only in SetKeys.
    keys_ = asked || settings_.ClassicKeys() ? KeyMode::Classic : KeyMode::Today;
    window.Responses.OnCommand(LargerTextCommand,
                               [this] { SetTextPoints(LargerTextPoints(points_)); });
    window.Responses.OnCommand(SmallerTextCommand,
                               [this] { SetTextPoints(SmallerTextPoints(points_)); });
    window.Responses.OnCommand(ClassicKeysCommand, [this] {
        SetKeys(keys_ == KeyMode::Classic ? KeyMode::Today : KeyMode::Classic);
    });
}

WindowPreferences::~WindowPreferences() {
    // Without Restore the stored geometry was never applied, so it is not overwritten. The frame
    // widget must still exist at this point.
    if (restored_) settings_.SetWindowGeometry(window_.GetFrameWidget()->saveGeometry());
}

void WindowPreferences::Restore() {
    QWidget* frame = window_.GetFrameWidget();
    if (const QByteArray geometry = settings_.WindowGeometry(); !geometry.isEmpty())
        frame->restoreGeometry(geometry);
    restored_ = true;
    if (QAction* classic = window_.MenuAction(ClassicKeysCommand)) {
        classic->setCheckable(true);
        classic->setChecked(keys_ == KeyMode::Classic);
    }
    // Under File → Open, as desktop programs put it.
    if (QAction* open = window_.MenuAction(OpenCommand)) {
        // The menu is found through the action itself; with no associated object, value(0) is null
        // and the submenu is left out.
        auto* file = qobject_cast<QMenu*>(open->associatedObjects().value(0));
        if (file) {
            recentMenu_ = new QMenu(QStringLiteral("Recent &Files"), file);
            const QList<QAction*> items = file->actions();
            const qsizetype after = items.indexOf(open) + 1;
            // When Open is the last item there is none to insert before, and the null pointer
            // makes Qt append the submenu.
            file->insertMenu(after < items.size() ? items[after] : nullptr, recentMenu_);
            ShowRecentFiles();
        }
    }
    points_ = settings_.TextPoints();
    // No size is stored yet. The computed one is not stored either, so each start works it out for
    // its own screen until the user picks a size.
    if (points_ <= 0) {
        const QScreen* screen = frame->screen();
        points_ = StartTextPoints(QApplication::font().pointSizeF(),
                                  screen ? screen->devicePixelRatio() : 1,
                                  screen ? screen->physicalDotsPerInch() : 96);
    }
    ShowTextFont();
}

void WindowPreferences::SetKeys(KeyMode keys) {
    keys_ = keys;
    settings_.SetClassicKeys(keys == KeyMode::Classic);
    if (QAction* classic = window_.MenuAction(ClassicKeysCommand))
        classic->setChecked(keys == KeyMode::Classic);
    emit KeysChanged(keys);
}

void WindowPreferences::SetTextPoints(double points) {
    points_ = std::clamp(points, LeastPoints, MostPoints);
    settings_.SetTextPoints(points_);
    ShowTextFont();
}

QFont WindowPreferences::TextFont() const {
    QFont font = QApplication::font();
    if (points_ > 0) font.setPointSizeF(points_);
    return font;
}

LabelRoom WindowPreferences::TextLabelRoom() const {
    // Measured in the font wanted rather than taken from a label, so the result does not depend on
    // ShowTextFont having run.
    const QFontMetrics metrics(TextFont());
    // The label's frame and a little air round the line; a game label of a big file.
    return {metrics.height() + 8,
            metrics.horizontalAdvance(QStringLiteral("Game 8,888 of 8,888")) + 12,
            metrics.horizontalAdvance(QString::fromUtf8(ScoreCaption)) + 12};
}

void WindowPreferences::ShowTextFont() {
    const QFont font = TextFont();
    const TControl* texts[] = {window_.MoveLabel(),     window_.GameLabel(),
                               window_.ScoreLabel(),    window_.ClockLabel(),
                               window_.HeaderText(),    window_.GameText(),
                               window_.ScoreControl(),  window_.ReverseButton(),
                               window_.NextGameButton()};
    for (const TControl* text : texts) text->GetWidget()->setFont(font);
    // Sent after the controls have the font, so that a listener laying out the window finds them
    // in their new size.
    emit TextFontChanged(font);
}

void WindowPreferences::FileOpened(const std::string& path) {
    const QFileInfo file(QFile::decodeName(path.c_str()));
    // A pipe or a device is no file to open again.
    if (!file.isFile()) return;
    // Stored as an absolute path, so that the entry still works from another working directory.
    settings_.AddRecentFile(file.absoluteFilePath());
    ShowRecentFiles();
}

void WindowPreferences::OpenRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        settings_.RemoveRecentFile(path);
        ShowRecentFiles();
        window_.MessageBox("The file\n" + path.toStdString() +
                               "\nis no longer there; it is taken off the recent files.",
                           "Recent Files", MbOk | MbIconExclamation);
        return;
    }
    window_.OpenFile(QFile::encodeName(path).toStdString());
}

void WindowPreferences::ShowRecentFiles() {
    // Null until Restore has placed the submenu. A file opened earlier is already in the settings
    // and appears then.
    if (!recentMenu_) return;
    recentMenu_->clear();
    const QStringList files = settings_.RecentFiles();
    int number = 0;
    for (const QString& path : files) {
        ++number;
        // The tenth file gets the key 0 and an eleventh 1 again. The path goes in with the last
        // arg, so a %1 in a file's name is not taken for a placeholder.
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1  %2").arg(number % 10).arg(
            ShownPath(path)));
        connect(item, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    recentMenu_->menuAction()->setEnabled(!files.isEmpty());
}
