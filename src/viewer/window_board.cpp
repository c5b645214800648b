// The window's board: its theme, the ground around it, the marks of the position shown, and
// its picture on the clipboard or in a file.
#include <cctype>
#include <filesystem>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QSvgGenerator>

#include "board_looks.h"
#include "copytarget.h"
#include "kovarin.h"
#include "move_figures.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "window_analysis.h"

namespace {

// The marks that the comments behind the move at place draw; at the start of the main line,
// those of the comments before its first move.
std::vector<BoardMark> MarksAt(const GameCursor& cursor) {
    const VariationTree& lines = cursor.Lines();
    LinePlace place = cursor.Place();
    if (!place.InVariation()) place.played = cursor.HalfMove();
    // Where a move cannot be made, the board stands before it.
    if (cursor.Named().illegal) --place.played;
    if (place.line < 0 || static_cast<size_t>(place.line) >= lines.lines.size()) return {};
    const MoveLine& line = lines.lines[static_cast<size_t>(place.line)];
    const std::string_view movetext = cursor.Replay().GetSourceText();
    if (place.played <= 0) {
        if (place.InVariation() || line.moves.empty()) return {};
        return MarksOutsideVariations(movetext.substr(0, line.moves.front().offset));
    }
    const size_t move = static_cast<size_t>(place.played - 1);
    if (move >= line.moves.size()) return {};
    return MarksOutsideVariations(TextBehindMove(movetext, line, move));
}

bool EndsWith(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + i])) !=
            suffix[i])
            return false;
    }
    return true;
}

} // namespace

void TKovWindow::SetBoardTheme(const BoardTheme& theme) {
    board_.SetTheme(theme);
    if (boardLooks_) boardLooks_->Show(theme);
    FollowBoardMarks();
    Invalidate();
}

void TKovWindow::SetBoardMarks(BoardView::MarkSource source, std::vector<BoardMark> marks) {
    if (board_.SetMarks(source, std::move(marks))) InvalidateRect(layout_.BoardAndStrip());
}

void TKovWindow::MakeBoardLooks() {
    auto* frame = qobject_cast<QMainWindow*>(GetFrameWidget());
    if (!frame) return;
    boardLooks_ = new BoardLooks(*frame, *GetClientWidget(), board_.Theme());
    QObject::connect(boardLooks_, &BoardLooks::ThemeChosen, frame,
                     [this](const BoardTheme* theme) { SetBoardTheme(*theme); });
    QObject::connect(boardLooks_, &BoardLooks::PaletteChanged, frame, [this] { Invalidate(); });
}

void TKovWindow::PaintBoard(TDC& dc, const TRect& invalidBounds) {
    // The classic board stands on white, unless the desktop is dark; the others on the
    // desktop's own ground.
    const QColor window = GetClientWidget()->palette().color(QPalette::Window);
    const bool dark = window.lightnessF() < 0.5;
    const TColor ground = board_.Theme().classic && !dark
                              ? ColorWhite
                              : TColor(uint8_t(window.red()), uint8_t(window.green()),
                                       uint8_t(window.blue()));
    dc.FillRect(invalidBounds, ground);
    // A move of an engine line previewed stands in for the cursor's position.
    const Position* preview = analysis_ ? analysis_->Preview() : nullptr;
    board_.Draw(dc, layout_, preview ? *preview : cursor_.ShownPosition(), cursor_.Reversed(), ground);
}

void TKovWindow::FollowBoardMarks() {
    board_.SetLastMove(cursor_.HasFile() ? cursor_.LastMove() : MoveSquares{});
    board_.SetMarks(BoardView::MarkSource::File,
                    cursor_.HasFile() ? MarksAt(cursor_) : std::vector<BoardMark>{});
}

void TKovWindow::CMCopyBoardImage() {
    QGuiApplication::clipboard()->setImage(
        board_.Picture(layout_.boardSide, cursor_.ShownPosition(), cursor_.Reversed()));
}

void TKovWindow::CMSaveBoardImage() {
    int side = layout_.boardSide;
    TNumberDialog size(this, "Save Board Image", "Side in pixels (16 to 4096):", 16, 4096, side);
    if (ExecDialog(size) != IdOk) return;
    std::string path = "board.png";
    TFileDialog dialog(this, TFileDialogKind::SaveAs, path, dialogFolder_);
    if (ExecDialog(dialog) != IdOk) return;
    if (!EndsWith(path, ".png") && !EndsWith(path, ".svg")) path += ".png";
    if (std::filesystem::exists(path) &&
        MessageBox(path + " already exists.\nDo you want to replace it?", "Save Board Image",
                   MbYesNo | MbIconExclamation) != IdYes) {
        return;
    }
    if (const auto failure = SaveBoardImage(path, side)) {
        MessageBox(*failure, "Save Board Image", MbOk);
    }
}

std::optional<std::string> TKovWindow::SaveBoardImage(const std::string& path, int side) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    const Position& position = cursor_.ShownPosition();
    if (EndsWith(path, ".svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&bytes);
        svg.setSize(QSize(side, side));
        svg.setViewBox(QRect(0, 0, side, side));
        svg.setTitle(QStringLiteral("Chess board"));
        QPainter painter(&svg);
        board_.PaintPicture(painter, side, position, cursor_.Reversed());
    } else if (!board_.Picture(side, position, cursor_.Reversed()).save(&bytes, "PNG")) {
        return "The board image could not be made.";
    }
    // Written aside first, so that a failure leaves a file of that name as it was.
    CopyTarget target(path);
    if (auto refused = target.Open()) return refused;
    if (target.InPlace()) {
        if (auto refused = target.Reserve(uint64_t(bytes.size()))) return refused;
    }
    if (!target.Write(std::string_view(bytes.data().constData(), size_t(bytes.size()))))
        return target.WriteFailure();
    return target.Commit();
}
