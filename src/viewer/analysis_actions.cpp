// The menu items of engine analysis: Analysis → Analyse, Analyse Game, Evaluation Graph and
// Engine…, Edit → Copy Analysis and Copy Game with Analysis, File → Save Graph Image….
#include <algorithm>
#include <filesystem>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "analysis_pane.h"
#include "evaluation_comments.h"
#include "evaluation_graph.h"
#include "graph_pane.h"
#include "kovarin.h"
#include "platform/dialog.h"
#include "platform/modal.h"
#include "platform/system.h"
#include "window_analysis.h"

namespace {

// The graph as an image for a message or a report: wider than the dock.
const QSize GraphImageSize(1200, 320);

// Compares labels with their mnemonic ampersands removed, so "&Help" matches "Help"; the title
// itself must be given without one. Entries without a submenu are skipped. A null result is
// normal: each caller has a fallback for it.
QMenu* MenuTitled(QMenuBar& bar, const QString& title) {
    for (QAction* action : bar.actions()) {
        if (action->menu() && action->text().remove(u'&') == title) return action->menu();
    }
    return nullptr;
}

} // namespace

// Must run after the graph pane and the analysis pane exist, since actions are connected to both.
// The frame is the parent of the new menu and actions and so deletes them.
void WindowAnalysis::MakeActions() {
    auto* frame = static_cast<QMainWindow*>(window_.GetFrameWidget());
    QMenuBar& bar = *frame->menuBar();
    auto* menu = new QMenu(tr("&Analysis"), frame);
    analyse_ = menu->addAction(tr("&Analyse"));
    analyse_->setCheckable(true);
    analyse_->setShortcut(QKeySequence(Qt::Key_A));
    connect(analyse_, &QAction::toggled, this, &WindowAnalysis::SetAnalysing);
    analyseGame_ = menu->addAction(tr("Analyse &Game"));
    analyseGame_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    connect(analyseGame_, &QAction::triggered, this, &WindowAnalysis::AnalyseGame);
    menu->addSeparator();
    // The dock's own toggle action is used, so its tick follows the dock however it is opened or
    // closed; only the label is replaced.
    QAction* graph = graphPane_->toggleViewAction();
    graph->setText(tr("Evaluation G&raph"));
    connect(graphPane_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // Closed, rather than covered or minimised with the window.
        graphHidden_ = !visible && graphPane_->isHidden();
    });
    menu->addAction(graph);
    QAction* engine = menu->addAction(tr("&Engine…"));
    connect(engine, &QAction::triggered, pane_, &AnalysisPane::ChooseEngine);
    QMenu* help = MenuTitled(bar, QStringLiteral("Help"));
    // Inserting before a null action appends, so without a Help menu the new menu simply comes
    // last.
    bar.insertMenu(help ? help->menuAction() : nullptr, menu);

    // A parent alone does not make a shortcut work: the action must also be added to a menu or
    // widget, which happens further down for each of these three.
    copyAnalysis_ = new QAction(tr("Copy A&nalysis"), frame);
    copyAnalysis_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(copyAnalysis_, &QAction::triggered, this, &WindowAnalysis::CopyAnalysis);
    copyGame_ = new QAction(tr("Copy Game with Anal&ysis"), frame);
    copyGame_->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    connect(copyGame_, &QAction::triggered, this, &WindowAnalysis::CopyGameWithAnalysis);
    saveGraph_ = new QAction(tr("Save Graph &Image…"), frame);
    connect(saveGraph_, &QAction::triggered, this, &WindowAnalysis::ChooseGraphImage);
    // Without a menu bar of the usual shape (tests' windows) the keys still work.
    if (QMenu* edit = MenuTitled(bar, QStringLiteral("Edit"))) {
        // With the other copies, before the first separator.
        const QList<QAction*> items = edit->actions();
        // When the menu has no separator, the null position makes insertActions append both items
        // at the end.
        auto separator = std::find_if(items.begin(), items.end(), [](QAction* a) { return a->isSeparator(); });
        edit->insertActions(separator != items.end() ? *separator : nullptr, {copyAnalysis_, copyGame_});
    } else {
        frame->addActions({copyAnalysis_, copyGame_});
    }
    if (QMenu* file = MenuTitled(bar, QStringLiteral("File"))) {
        // Before the separator above Exit.
        const QList<QAction*> items = file->actions();
        // Searches from the end, so in a menu of Open, separator, Print, separator, Exit the item
        // lands after Print. Without a separator it is appended.
        auto separator = std::find_if(items.rbegin(), items.rend(), [](QAction* a) { return a->isSeparator(); });
        file->insertAction(separator != items.rend() ? *separator : nullptr, saveGraph_);
    } else {
        frame->addAction(saveGraph_);
    }
}

// Gives an empty string when there is no file or the store has no text for the game, and the
// game's text unchanged when there are no results or no lines to attach them to.
std::string WindowAnalysis::GameWithAnalysis() const {
    if (!cursor_.HasFile()) return {};
    const char* text = window_.Store().GetpHeader(cursor_.Game());
    const char* movetext = window_.Store().GetpGame(cursor_.Game());
    if (!text || !movetext) return {};
    const std::vector<std::optional<Evaluation>> results = ResultsOfShownGame();
    if (results.empty() || cursor_.Lines().lines.empty()) return text;
    // The subtraction turns the movetext pointer into an offset from the start of the game, which
    // needs both pointers to lie in the same text: movetext that begins 120 bytes in gives 120.
    return WithEvaluations(text, static_cast<size_t>(movetext - text), cursor_.Lines().MainLine(), results);
}

void WindowAnalysis::CopyAnalysis() {
    SetClipboardText(pane_->CopyText().toStdString());
}

void WindowAnalysis::CopyGameWithAnalysis() {
    if (cursor_.HasFile()) SetClipboardText(GameWithAnalysis());
}

// The image size is fixed, so the result does not depend on how large the dock is at the moment.
// Failure is only returned; telling the user is left to the caller.
bool WindowAnalysis::SaveGraphImage(const QString& path) const {
    return graphPane_->Graph().SaveImage(path, GraphImageSize);
}

void WindowAnalysis::ChooseGraphImage() {
    // Named after the file and the game, beside the file.
    const std::filesystem::path file(window_.FileName());
    // Game 3 of games.pgn gives games-3.png; a file name that starts with an asterisk gives
    // graph-3.png instead.
    std::string path = (window_.FileName().starts_with('*') ? std::string("graph") : file.stem().string()) + "-" +
                       std::to_string(cursor_.Game()) + ".png";
    // The path goes in as the proposed name and is read again below as the user's choice.
    TFileDialog dialog(&window_, TFileDialogKind::SaveAs, path, file.parent_path().string());
    TApplication* app = window_.GetApplication();
    // Without an application object the dialog runs through the modal host. Any result but IdOk
    // ends here, before anything is written.
    if ((app ? app->ExecDialog(dialog) : dialog.RunThrough(GetModalHost())) != IdOk) return;
    QString chosen = QString::fromStdString(path);
    // Only these two endings are kept, in either case: plot.SVG stays as it is, plot becomes
    // plot.png and plot.jpg becomes plot.jpg.png.
    if (!chosen.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
        !chosen.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        chosen += QLatin1String(".png");
    if (!SaveGraphImage(chosen))
        window_.MessageBox("The graph could not be written to " + chosen.toStdString() + ".", "Save Graph Image",
                           MbOk | MbIconExclamation);
}
