/*
 * Shows a running engine's view of one position in a dock: the score, search details, a state
 * message and the best lines as clickable moves. The owner supplies a position or a reason for
 * having none, and switches analysis on or off; both are remembered, so they may come in either
 * order. Engine signals lead to Refresh, which redraws every part from the engine's current
 * analysis and passes the same analysis on through analysisChanged. Clicking a move only requests
 * a preview and leaves the analysed position alone.
 */
#include "analysis_pane.h"

#include "engine_settings_dialog.h"
#include "fen_writer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Refreshes follow the engine at most this often; its first words are shown at once.
constexpr int RefreshMs = 100;

// The unit is chosen before rounding: 1234567 gives "1.23 M nodes/s", 45600 gives "46 k nodes/s",
// and 999999 still counts as thousands and gives "1000 k nodes/s".
QString Speed(qint64 nps) {
    if (nps >= 1000000) return QStringLiteral("%1 M nodes/s").arg(nps / 1e6, 0, 'f', 2);
    if (nps >= 1000) return QStringLiteral("%1 k nodes/s").arg(nps / 1e3, 0, 'f', 0);
    return QStringLiteral("%1 nodes/s").arg(nps);
}

// The link target is only a marker: the state label's linkActivated signal is connected to
// ChooseEngine, which takes no argument.
QString NoEngineText() {
    return QStringLiteral(
        "<p>No chess engine was found.</p>"
        "<p>Install Stockfish, for instance with <code>sudo apt install stockfish</code>, "
        "or <a href=\"choose\">choose an engine</a> (Analysis → Engine…).</p>");
}

// The label always reads its text as HTML, so plain text from elsewhere must be escaped before it
// is set.
QLabel* WrappedLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    return label;
}

} // namespace

AnalysisPane::AnalysisPane(QWidget* parent)
    : QDockWidget(tr("Analysis"), parent), engine_(EngineSettings::Remembered(), this) {
    setObjectName(QStringLiteral("AnalysisPane"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    auto* top = new QHBoxLayout;
    evaluation_ = new QLabel(body);
    evaluation_->setObjectName(QStringLiteral("evaluation"));
    QFont big = evaluation_->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    evaluation_->setFont(big);
    // Reserves room for a wide score, so the details beside it do not shift as the number changes.
    // Measured after the larger bold font is set, because the width depends on it.
    evaluation_->setMinimumWidth(evaluation_->fontMetrics().horizontalAdvance(QStringLiteral("\u221299.99")));
    details_ = new QLabel(body);
    details_->setObjectName(QStringLiteral("details"));
    details_->setWordWrap(true);
    top->addWidget(evaluation_);
    top->addWidget(details_, 1);
    layout->addLayout(top);
    state_ = WrappedLabel(body);
    state_->setObjectName(QStringLiteral("state"));
    connect(state_, &QLabel::linkActivated, this, &AnalysisPane::ChooseEngine);
    layout->addWidget(state_);
    restart_ = new QPushButton(tr("Restart Engine"), body);
    restart_->setObjectName(QStringLiteral("restart"));
    restart_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(restart_, &QPushButton::clicked, &engine_, &LiveAnalysis::Restart);
    layout->addWidget(restart_);
    preview_ = new QLabel(body);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setWordWrap(true);
    QFont italic = preview_->font();
    italic.setItalic(true);
    preview_->setFont(italic);
    layout->addWidget(preview_);
    // One label for each line the settings can allow is made once; ShowLines later fills or hides
    // them, so a changed line count needs no new widgets.
    for (int i = 0; i < EngineSettings::MaxLines; ++i) {
        QLabel* line = WrappedLabel(body);
        line->setObjectName(QStringLiteral("line%1").arg(i + 1));
        connect(line, &QLabel::linkActivated, this, &AnalysisPane::LineClicked);
        layout->addWidget(line);
        lines_.append(line);
    }
    layout->addStretch(1);
    setWidget(body);

    refreshPause_.setSingleShot(true);
    refreshPause_.setInterval(RefreshMs);
    // Runs at the end of a pause and draws once for all the changes that came during it. The
    // exchange clears the request, so a quiet pause draws nothing.
    connect(&refreshPause_, &QTimer::timeout, this, [this] {
        if (std::exchange(refreshWanted_, false)) Refresh();
    });
    connect(&engine_, &LiveAnalysis::analysisChanged, this, &AnalysisPane::RefreshSoon);
    // A change of state skips the pause, so a failure or a finished start shows at once.
    connect(&engine_, &LiveAnalysis::stateChanged, this, &AnalysisPane::Refresh);
    Refresh();
}

// The position is stored even while analysis is off, because SetAnalysing starts from it later. An
// old preview text is dropped since it spoke of the previous position's lines.
void AnalysisPane::ShowPosition(const FenPosition& position, bool chess960) {
    position_ = position;
    chess960_ = chess960;
    hasPosition_ = true;
    noPosition_.clear();
    preview_->clear();
    if (analysing_) engine_.Analyse(position, chess960);
    Refresh();
}

// The reason is plain text; ShowState escapes it before display.
void AnalysisPane::ShowNoPosition(const QString& why) {
    hasPosition_ = false;
    noPosition_ = why;
    preview_->clear();
    if (analysing_) engine_.StopAnalysing();
    Refresh();
}

// Setting the value it already has does nothing, so a running search is not started again.
// Switched on without a position, the engine waits until ShowPosition hands it one.
void AnalysisPane::SetAnalysing(bool on) {
    if (on == analysing_) return;
    analysing_ = on;
    if (!on)
        engine_.StopAnalysing();
    else if (hasPosition_)
        engine_.Analyse(position_, chess960_);
    Refresh();
}

void AnalysisPane::ApplySettings(const EngineSettings& settings) {
    settings.Remember();
    engine_.SetSettings(settings);
    Refresh();
}

// open() returns at once, so the dialog lives on the heap and deletes itself after closing. That
// deletion is deferred to the event loop, which is why the accepted handler can still read its
// settings. Cancelling changes nothing.
void AnalysisPane::ChooseEngine() {
    auto* dialog = new EngineSettingsDialog(engine_.Settings(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { ApplySettings(dialog->Settings()); });
    dialog->open();
}

void AnalysisPane::EndPreview() {
    preview_->clear();
}

// The first change is drawn immediately and starts the pause; later ones only set a flag. Changes
// at 0, 30 and 60 ms give one refresh at 0 and one at 100, the second with the newest analysis.
void AnalysisPane::RefreshSoon() {
    if (refreshPause_.isActive()) {
        refreshWanted_ = true;
        return;
    }
    Refresh();
    refreshPause_.start();
}

void AnalysisPane::Refresh() {
    ShowState();
    // A failed engine's last words are not shown beside its failure.
    const bool current = analysing_ && hasPosition_ && engine_.GetState() != LiveAnalysis::State::Failed;
    const Analysis& analysis = engine_.Current();
    evaluation_->setText(current ? analysis.EvaluationLabel() : QString());
    QStringList details;
    // Depth and speed are left out for a finished game and before the engine has reported a depth.
    if (current && analysis.end == GameEnd::None && analysis.depth > 0) {
        details << tr("depth %1").arg(analysis.depth);
        if (analysis.nps > 0) details << Speed(analysis.nps);
    }
    if (current && engine_.GetState() == LiveAnalysis::State::Analysing) details << engine_.EngineName();
    details_->setText(details.join(QStringLiteral(" · ")));
    preview_->setVisible(!preview_->text().isEmpty());
    // An empty analysis hides all the line labels, and the signal below likewise tells its
    // receivers that there is nothing to show.
    ShowLines(current ? analysis : Analysis{});
    emit analysisChanged(current ? analysis : Analysis{});
}

// The order of the tests decides which message wins: analysis being off comes before a missing
// position, and that before any trouble with the engine. While the engine is analysing, no text is
// set and the label disappears.
void AnalysisPane::ShowState() {
    using State = LiveAnalysis::State;
    const State state = engine_.GetState();
    QString text;
    if (!analysing_)
        text = tr("Analysis is off: press A to analyse the position on the board.");
    else if (!hasPosition_)
        text = noPosition_.toHtmlEscaped();
    else if (state == State::NoEngine)
        text = NoEngineText();
    else if (state == State::Failed)
        text = tr("<p>%1.</p><p>Restart it, or <a href=\"choose\">choose another engine</a>.</p>")
                   .arg(engine_.StateText().toHtmlEscaped());
    else if (state == State::GameOver)
        text = GameEndText(engine_.Current());
    else if (state == State::Starting)
        text = engine_.StateText().toHtmlEscaped();
    state_->setText(text);
    state_->setVisible(!text.isEmpty());
    restart_->setVisible(analysing_ && state == State::Failed);
}

void AnalysisPane::ShowLines(const Analysis& analysis) {
    // Moves take the palette's text colour and no underline, so a line reads as text although each
    // move is a link.
    const QString linkStyle = QStringLiteral("text-decoration:none; color:%1").arg(palette().text().color().name());
    for (int i = 0; i < lines_.size(); ++i) {
        QLabel* label = lines_[i];
        // The size is tested before the index is used; a line that exists but has no moves yet is
        // hidden too.
        const bool shown = i < static_cast<int>(analysis.lines.size()) && !analysis.lines[i].moves.empty();
        label->setVisible(shown);
        if (!shown) {
            label->clear();
            continue;
        }
        const AnalysisLine& line = analysis.lines[i];
        QString html = QStringLiteral("<b>%1</b>&nbsp;&nbsp;").arg(EvaluationText(line.score));
        const int count = std::min<int>(ShownMoves, static_cast<int>(line.moves.size()));
        for (int j = 0; j < count; ++j) {
            const QString& text = MoveInLine(line.moves, j);
            // The link holds the zero-based line and move, so "0:3" is the fourth move of the
            // first line; LineClicked splits it again. Style and move text go in with one arg
            // call, so a percent sign in the text cannot be taken for a placeholder.
            html += QStringLiteral("<a href=\"%1:%2\" style=\"%3\">%4</a> ")
                        .arg(i)
                        .arg(j)
                        .arg(linkStyle, text.toHtmlEscaped());
        }
        if (count < static_cast<int>(line.moves.size())) html += QStringLiteral("…");
        label->setText(html);
    }
}

void AnalysisPane::LineClicked(const QString& link) {
    const int line = link.section(u':', 0, 0).toInt(), move = link.section(u':', 1, 1).toInt();
    const Analysis& analysis = engine_.Current();
    // The indices come from the label as it was last drawn, and the engine may have replaced its
    // lines since; a click that no longer fits is ignored.
    if (line < 0 || line >= static_cast<int>(analysis.lines.size())) return;
    const std::vector<PlayedMove>& moves = analysis.lines[line].moves;
    if (move < 0 || move >= static_cast<int>(moves.size())) return;
    const PlayedMove& played = moves[move];
    preview_->setText(tr("The board shows the position after %1 of line %2; Escape returns.")
                          .arg(played.numbered)
                          .arg(line + 1));
    // No Refresh runs here, so the label, hidden while empty, has to be shown directly.
    preview_->show();
    emit previewRequested(played.after, analysis.chess960, played.numbered);
}

QString AnalysisPane::CopyText() const {
    if (!hasPosition_) return {};
    const Analysis& analysis = engine_.Current();
    // Only the first line is examined: if it has no moves, and the game has not ended, the copy
    // falls back to the bare FEN.
    const bool lines = !analysis.lines.empty() && !analysis.lines.front().moves.empty();
    if (analysing_ && (lines || analysis.end != GameEnd::None))
        return AnalysisText(analysis, engine_.EngineName());
    // Without analysis: the position alone.
    return QStringLiteral("FEN: %1\n").arg(QString::fromStdString(
        WriteFen(position_.position, position_.halfMoveClock, position_.fullMoveNumber)));
}
