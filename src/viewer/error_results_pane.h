// Find Errors' results: a pane docked in the main window's right column, as the game list is,
// listing the faulty games, their number, players and fault. Enter or a double click on a line
// goes to its game at the half-move at fault. It watches the cursor: the line of the game shown
// is chosen, and the lines go when the store is about to hold other games.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDockWidget>

#include "game_cursor.h"

class QLabel;
class QMainWindow;
class QTreeView;

// A faulty game as the list shows it.
struct ErrorResult {
    int game = 0;
    std::string white, black; // as the tags write them, escapes undone
    std::string message;
    int halfMove = 0; // where the fault is seen on the board (ErrorHalfMove)
};

class ErrorResultsModel;

class ErrorResultsPane : public QDockWidget, private CursorObserver {
    Q_OBJECT

  public:
    // owner is the main window's frame, whose cursor is watched while the pane lives.
    ErrorResultsPane(QMainWindow* owner, GameCursor& cursor);
    ~ErrorResultsPane() override;

    // Lists results, the first line chosen and focused, games being how many were checked;
    // where the pane was not shown, it takes width pixels of the owner's right column.
    void ShowResults(std::vector<ErrorResult> results, int games, int width);

    // For tests: the count above the list, the list and what its lines show.
    QLabel* CountLabel() const { return count_; }
    QTreeView* List() const { return list_; }
    const std::vector<ErrorResult>& Results() const;

  signals:
    // A line was activated: its game, at its half-move at fault.
    void ResultChosen(int game, int halfMove);

  protected:
    // Escape closes the list and gives the keys back to the board.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CursorChanged(CursorChange what) override;
    // The lines name games of the store's old file: they lead nowhere any more.
    void StoreChanging() override;

    GameCursor& cursor_;
    // The lines are read by the view as it draws them, so that a long list costs nothing.
    std::unique_ptr<ErrorResultsModel> model_;
    QLabel* count_;
    QTreeView* list_;
};
