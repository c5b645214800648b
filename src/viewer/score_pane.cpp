#include "score_pane.h"

#include <algorithm>

#include <QLabel>
#include <QVBoxLayout>

#include "dataman.h"
#include "score_document.h"
#include "score_view.h"

namespace {

std::string Named(const std::optional<OpeningName>& opening) {
    if (!opening) return {};
    return std::string(opening->eco) + " " + std::string(opening->name);
}

// A line of the header, cut where a tag's value is longer than a pane could show.
QString Escaped(const std::string& text) {
    constexpr size_t LongestLine = 300;
    QString line = QString::fromUtf8(text.data(),
                                     static_cast<qsizetype>(std::min(text.size(), 4 * LongestLine)));
    if (line.size() > qsizetype{LongestLine}) line = line.left(LongestLine) + QChar(0x2026);
    return line.toHtmlEscaped();
}

} // namespace

ScorePane::ScorePane(const GameCursor& cursor, const pgnDataMan& store, OwnLines ownLines,
                     QWidget* parent)
    : QWidget(parent), cursor_(cursor), store_(store), ownLines_(std::move(ownLines)),
      headerLabel_(new QLabel(this)), view_(new ScoreView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    headerLabel_->setWordWrap(true);
    headerLabel_->setTextFormat(Qt::RichText);
    headerLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headerLabel_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(headerLabel_);
    layout->addWidget(view_, 1);
    connect(view_, &ScoreView::moveClicked, this, [this](int line, int move) {
        // A main-line place counts half-moves; a variation's the moves played in it.
        emit placeChosen(line == 0 ? LinePlace{0, cursor_.Lines().lines[0].HalfMoveOf(
                                                      static_cast<size_t>(move))}
                                   : LinePlace{line, move + 1});
    });
}

bool ScorePane::CopySelection() const {
    if (!view_->textCursor().hasSelection()) return false;
    view_->copy();
    return true;
}

void ScorePane::CursorChanged(CursorChange what) {
    if (Touches(what, CursorChange::Game)) ShowGame();
    if (Touches(what, CursorChange::Position)) {
        MarkPlace();
        ShowHeader();
    }
}

void ScorePane::ShowGame() {
    if (!cursor_.HasFile()) {
        header_ = {};
        openings_.clear();
        view_->ShowScore({});
        return;
    }
    const ParseAndPlayEngine& replay = cursor_.Replay();
    const GameStart& start = replay.GetStart();
    openings_ = start.Playable() ? OpeningNamesAlong(replay.GetSourceText(), start)
                                 : std::vector<std::optional<OpeningName>>{};
    const std::string gameOpening = openings_.empty() ? std::string() : Named(openings_.back());
    const char* gameText = store_.GetpHeader(cursor_.Game());
    header_ = ReadGameHeader(gameText ? gameText : "", gameOpening);
    // A game that is not replayed is shown as its text, with no moves to go to.
    view_->ShowScore(ScoreDocument(replay.GetSourceText(),
                                   start.Playable() ? cursor_.Lines() : VariationTree{}, start,
                                   ownLines_(cursor_.Game())));
}

void ScorePane::MarkPlace() {
    if (cursor_.InVariation()) {
        const LinePlace place = cursor_.Place();
        view_->MarkMove(place.line, place.played - 1);
        return;
    }
    // At a move that cannot be made the board stands before it, and the score marks it.
    const int halfMove = cursor_.Named().halfMove;
    view_->MarkMove(halfMove > 0 ? 0 : -1, halfMove - 1);
}

void ScorePane::ShowHeader() {
    positionOpening_.clear();
    const size_t halfMove = static_cast<size_t>(cursor_.HalfMove());
    std::string here;
    if (cursor_.InVariation()) {
        // A variation's position by its own name, where the table has one.
        if (!openings_.empty() && !cursor_.Lines().chess960)
            here = Named(NameOfPosition(cursor_.ShownPosition()));
    } else if (halfMove < openings_.size()) {
        here = Named(openings_[halfMove]);
    }
    if (here != header_.opening) positionOpening_ = std::move(here);
    QString html = "<b>" + Escaped(header_.players) + "</b>";
    if (!header_.event.empty()) html += "<br>" + Escaped(header_.event);
    if (!header_.opening.empty()) html += "<br>" + Escaped(header_.opening);
    // A line kept for the position's name, so that the score stays where it is while stepping.
    const QString dim = palette().color(QPalette::PlaceholderText).name();
    html += "<br><span style=\"color:" + dim + "\">" +
            (positionOpening_.empty() ? QString("&nbsp;") : Escaped(positionOpening_)) + "</span>";
    headerLabel_->setText(cursor_.HasFile() ? html : QString());
}
