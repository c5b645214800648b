// Moves taken on the board: a piece dragged to its square, or clicked and then its square.
// While a piece is held its legal squares are marked over the board; a drop anywhere else
// puts it back.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

#include "game_cursor.h"
#include "legal_moves.h"

class BoardOverlay;
class TKovWindow;
class WindowMoves;

class BoardInput : public QObject, private CursorObserver {
    Q_OBJECT

  public:
    BoardInput(TKovWindow& window, GameCursor& cursor, WindowMoves& moves);
    ~BoardInput() override;

    // The square under a client point, 0 = a1 ... 63 = h8, or -1 off the board.
    int SquareAt(QPoint point) const;
    // The client point at the middle of a square, as the board is shown now.
    QPoint CentreOf(int square) const;
    // The square held, -1 for none, and its legal targets.
    int Held() const { return held_; }
    const std::vector<int>& Targets() const { return targets_; }
    // Which piece a promotion chooses, from the codes offered (queen first); the default asks
    // with a menu at the mouse. 0 takes no move.
    void SetPromotionChooser(std::function<int16_t(const std::vector<int16_t>&)> choose) {
        choosePromotion_ = std::move(choose);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CursorChanged(CursorChange what) override;
    void Press(QPoint at);
    void Drag(QPoint at);
    void Release(QPoint at);
    void Hold(int square);
    void LetGo();
    // Takes the move of the held piece to square, if it has one there.
    bool MoveTo(int square);
    // The legal moves of the held piece that land on square, by the king's square or, for
    // castling, also by its rook's.
    std::vector<LegalMove> MovesTo(int square) const;

    TKovWindow& window_;
    GameCursor& cursor_;
    WindowMoves& moves_;
    std::unique_ptr<BoardOverlay> overlay_;
    std::function<int16_t(const std::vector<int16_t>&)> choosePromotion_;
    int held_ = -1;
    bool dragging_ = false;
    QPoint pressedAt_;
    std::vector<int> targets_;
};
