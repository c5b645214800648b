/*
 * Turns presses, drags and releases of the left button on the client widget into legal moves for
 * WindowMoves. The event filter hands them to Press, Drag and Release, which share held_, targets_
 * and dragging_ and end in MoveTo or LetGo. Hold fills the targets through MovesTo, and the
 * overlay reads them back when it paints. A change of position, game or orientation drops the held
 * piece, so held_ and targets_ stay tied to the position shown.
 */
#include "board_input.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "board_view.h"
#include "kovarin.h"
#include "window_moves.h"

namespace {

// The rooks' index in piecesOn, and their place in the promotion names of MoveTo.
constexpr int16_t Rook = 4;

QRect ToQRect(const TRect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

} // namespace

// Over the board while a piece is held: its square framed, its legal squares dotted, and the
// piece itself under the mouse while it is dragged.
class BoardOverlay : public QWidget {
  public:
    // Mouse events pass through to the client widget below, where BoardInput filters them;
    // otherwise the overlay would receive them while a piece is held.
    BoardOverlay(QWidget* parent, const TKovWindow& window, const BoardInput& input)
        : QWidget(parent), window_(window), input_(input) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    void Follow(QPoint mouse, QImage piece) {
        mouse_ = mouse;
        piece_ = std::move(piece);
        update();
    }

  protected:
    // Relies on Held() being a real square: the overlay is visible only from Hold to LetGo. A
    // 48-pixel square gets a frame 3 pixels wide and dots of radius 6; small squares keep at least
    // 2 and 4.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const BoardLayout& layout = window_.Layout();
        const bool reversed = window_.Cursor().Reversed();
        const int side = layout.squareSide;
        painter.setPen(QPen(QColor(40, 110, 200), std::max(2, side / 16)));
        painter.drawRect(
            ToQRect(BoardView::SquareRect(layout, input_.Held(), reversed)).adjusted(1, 1, -2, -2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 110, 200, 150));
        for (int square : input_.Targets()) {
            const QRect rect = ToQRect(BoardView::SquareRect(layout, square, reversed));
            const int radius = std::max(4, side / 7);
            painter.drawEllipse(rect.center(), radius, radius);
        }
        if (!piece_.isNull())
            painter.drawImage(mouse_ - QPoint(piece_.width() / 2, piece_.height() / 2), piece_);
    }

  private:
    const TKovWindow& window_;
    const BoardInput& input_;
    QPoint mouse_;
    QImage piece_;
};

// The overlay receives *this before held_ and targets_ are initialised, which works because its
// constructor only stores the reference.
BoardInput::BoardInput(TKovWindow& window, GameCursor& cursor, WindowMoves& moves)
    : window_(window), cursor_(cursor), moves_(moves),
      overlay_(std::make_unique<BoardOverlay>(window.GetClientWidget(), window, *this)) {
    window.GetClientWidget()->installEventFilter(this);
    cursor_.AddObserver(*this);
}

// Both the window and the cursor must still exist here, as the filter and the observer are taken
// off them.
BoardInput::~BoardInput() {
    window_.GetClientWidget()->removeEventFilter(this);
    cursor_.RemoveObserver(*this);
}

int BoardInput::SquareAt(QPoint point) const {
    for (int square = 0; square < 64; ++square)
        if (ToQRect(BoardView::SquareRect(window_.Layout(), square, cursor_.Reversed()))
                .contains(point))
            return square;
    return -1;
}

QPoint BoardInput::CentreOf(int square) const {
    return ToQRect(BoardView::SquareRect(window_.Layout(), square, cursor_.Reversed())).center();
}

bool BoardInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_.GetClientWidget()) return false;
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) return false;
    const QPoint at = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton) return false;
        Press(at);
        // A press that leaves nothing held goes on to the widget.
        return held_ >= 0 || dragging_;
    case QEvent::MouseMove:
        if (!dragging_) return false;
        Drag(at);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton || !dragging_) return false;
        Release(at);
        return true;
    default:
        return false;
    }
}

void BoardInput::CursorChanged(CursorChange what) {
    if (Touches(what, CursorChange::Position) || Touches(what, CursorChange::Game) ||
        Touches(what, CursorChange::Orientation))
        LetGo();
}

void BoardInput::Press(QPoint at) {
    const int square = SquareAt(at);
    // Tried before a new piece is picked up, so that with the king held a click on its own rook
    // can castle instead of taking up the rook. Off the board, square is -1 and MoveTo returns
    // false.
    if (held_ >= 0 && square != held_ && MoveTo(square)) return;
    const Position& position = cursor_.ShownPosition();
    // The test for -1 comes first because square indexes the colour array.
    if (square < 0 || !cursor_.HasFile() || position.color[square] != position.tomove) {
        LetGo();
        return;
    }
    Hold(square);
    dragging_ = true;
    pressedAt_ = at;
}

void BoardInput::Drag(QPoint at) {
    const Position& position = cursor_.ShownPosition();
    const int16_t piece = position.board[held_];
    overlay_->Follow(at, window_.Board().PieceImage(piece, position.color[held_] == 1,
                                                    window_.Layout()));
}

// The drag ends before MoveTo, whose promotion menu runs its own event loop, so mouse moves
// handled there no longer reach Drag.
void BoardInput::Release(QPoint at) {
    dragging_ = false;
    overlay_->Follow(at, {});
    const int square = SquareAt(at);
    // Let go on its own square, the piece stays held for a click on its target.
    if (square == held_) return;
    if (!MoveTo(square)) LetGo();
}

// Sets held_ first, because MovesTo reads it for each of the 64 squares. A piece with no legal
// move is held too, with no targets. The overlay is sized anew each time, since the client area
// may have changed.
void BoardInput::Hold(int square) {
    held_ = square;
    targets_.clear();
    for (int target = 0; target < 64; ++target)
        if (!MovesTo(target).empty()) targets_.push_back(target);
    overlay_->setGeometry(0, 0, window_.GetClientWidget()->width(),
                          window_.GetClientWidget()->height());
    overlay_->show();
    overlay_->raise();
    overlay_->update();
}

void BoardInput::LetGo() {
    held_ = -1;
    dragging_ = false;
    targets_.clear();
    overlay_->Follow({}, {});
    overlay_->hide();
}

std::vector<LegalMove> BoardInput::MovesTo(int square) const {
    std::vector<LegalMove> moves;
    if (held_ < 0 || square < 0) return moves;
    const Position& position = cursor_.ShownPosition();
    const bool chess960 = cursor_.Lines().chess960;
    const int side = position.tomove;
    for (const MoveAndResult& legal : LegalMovesWithResults(position)) {
        const MoveSquares squares = MoveBetween(position, legal.after);
        if (squares.from != held_) continue;
        // In Chess960 the king's landing square doesn't stand for castling, as a plain king step
        // may end there too: from f1, both can reach g1.
        bool lands = squares.to == square && !(chess960 && legal.move.IsCastling());
        // The mask keeps rooks that left their square. When White castles with the rook going from
        // h1 to f1, only bit 7 is set, so square 7 (h1) takes the move.
        if (legal.move.IsCastling()) {
            // Onto its own rook.
            const uint64_t rooks =
                position.piecesOn[side][Rook] & ~legal.after.piecesOn[side][Rook];
            lands = lands || (rooks >> square & 1) != 0;
        }
        if (lands) moves.push_back(legal.move);
    }
    return moves;
}

// True means the click or drop is dealt with, even if a promotion was cancelled; false leaves the
// caller to pick up another piece or let go.
bool BoardInput::MoveTo(int square) {
    std::vector<LegalMove> moves = MovesTo(square);
    if (moves.empty()) return false;
    LegalMove chosen = moves.front();
    // Several moves to one square are told apart by their promotion piece.
    if (moves.size() > 1) {
        std::vector<int16_t> pieces;
        for (const LegalMove& move : moves) pieces.push_back(move.promotion);
        std::sort(pieces.begin(), pieces.end(), std::greater<>()); // queen first
        int16_t piece = 0;
        if (choosePromotion_) {
            piece = choosePromotion_(pieces);
        } else {
            QMenu menu(window_.GetClientWidget());
            const char* names[] = {"", "", "Knight", "Bishop", "Rook", "Queen"};
            for (int16_t offered : pieces) menu.addAction(names[offered])->setData(offered);
            const QAction* picked =
                menu.exec(window_.GetClientWidget()->mapToGlobal(CentreOf(square)));
            // The picked action belongs to the menu, so its code is read before the menu is
            // destroyed. Dismissing the menu gives 0, which matches none of the promotions.
            piece = picked ? static_cast<int16_t>(picked->data().toInt()) : 0;
        }
        const auto found = std::find_if(moves.begin(), moves.end(), [&](const LegalMove& move) {
            return move.promotion == piece;
        });
        if (found == moves.end()) {
            LetGo();
            return true;
        }
        chosen = *found;
    }
    // Let go before playing, so that whatever Play sets off finds no piece held from the old
    // position.
    LetGo();
    moves_.Play(chosen);
    return true;
}
