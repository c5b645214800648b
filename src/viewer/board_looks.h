// What the board looks like as the user chooses it, beside the window's own menus: View →
// Board Theme, one checked item per theme; and the desktop's palette, which the ground around
// the board follows when it changes.
#pragma once

#include <vector>

#include <QObject>

class QAction;
class QMainWindow;
class QWidget;
struct BoardTheme;

class BoardLooks : public QObject {
    Q_OBJECT

  public:
    // Adds the theme items to the frame's View menu, made before Games when the menu bar has
    // none, with current checked; watches client's palette.
    BoardLooks(QMainWindow& frame, QWidget& client, const BoardTheme& current);

    // Checks the theme's item.
    void Show(const BoardTheme& theme);
    QAction* ItemFor(const BoardTheme& theme) const;

  signals:
    void ThemeChosen(const BoardTheme* theme);
    void PaletteChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QAction*> items_; // in the order of BoardThemes()
};
