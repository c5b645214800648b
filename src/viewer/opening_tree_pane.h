// The opening tree: a dock that shows, for the position it is given, every move played from it
// in the open file, with the number of games, the score as numbers and a bar, the average rating
// of the players who played it and the latest year. It indexes the file's positions on worker
// threads when it is handed the store, showing how far it has come.
#pragma once

#include <QDockWidget>
#include <QString>

#include "position_index.h"

class QLabel;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class pgnDataMan;

class OpeningTreePane : public QDockWidget {
    Q_OBJECT

  public:
    explicit OpeningTreePane(QWidget* parent = nullptr);
    ~OpeningTreePane() override;

    // For tests: the line at the top ("1,234 games"), the note under it, the moves, the build's
    // progress.
    QLabel* GamesLabel() const { return games_; }
    QLabel* Note() const { return note_; }
    QTreeWidget* Moves() const { return moves_; }
    QProgressBar* Progress() const { return progress_; }
    const PositionIndex& Index() const { return index_; }

  public slots:
    // Indexes the games of store, which must keep them until the next SetStore or
    // ForgetStore; a build in progress is cancelled.
    void SetStore(const pgnDataMan* store);
    // Before the store lets go of its games.
    void ForgetStore();
    // Shows the moves played from position (of a Chess960 game or not); while the file is
    // being indexed, they are shown once it is.
    void ShowPosition(const Position& position, bool chess960);
    // Nothing: the board shows no position of a game that is indexed.
    void ShowNoPosition();
    // A word about the last move chosen, shown until the next position.
    void ShowNote(const QString& note);

  signals:
    // A move of the tree was clicked: its text as "Nf3", and the move itself.
    void MoveChosen(const QString& san, const LegalMove& move);
    // The index is ready for queries.
    void IndexReady();

  private:
    void BuildProgressed(int generation, int indexed, int games);
    void ShowProgress(int indexed);
    void Refresh();
    void ChooseItem(QTreeWidgetItem* item);

    PositionIndex index_;
    int generation_ = 0; // of the build, so that a cancelled one's reports are told apart
    Position shown_;
    bool chess960_ = false;
    bool havePosition_ = false;
    std::vector<TreeMove> shownMoves_;
    QLabel* games_;
    QLabel* note_;
    QProgressBar* progress_;
    QTreeWidget* moves_;
};
