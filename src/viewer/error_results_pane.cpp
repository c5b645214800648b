#include "error_results_pane.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/numbers.h"
#include "platform/text_codec.h"
#include "window_beside.h"

namespace {

enum Column { GameColumn, WhiteColumn, BlackColumn, FaultColumn, ColumnCount };
constexpr int ColumnWidths[ColumnCount] = {64, 150, 150, 220};

QString Thousands(int n) {
    return QString::fromStdString(GroupedNumber(n));
}

} // namespace

ErrorResultsPane::ErrorResultsPane(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("tolvar-error-results"));
    setWindowTitle(QStringLiteral("Find Errors"));
    count_ = new QLabel(this);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({QStringLiteral("Game"), QStringLiteral("White"),
                            QStringLiteral("Black"), QStringLiteral("Fault")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < ColumnCount; ++column)
        list_->setColumnWidth(column, ColumnWidths[column]);
    list_->header()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count_);
    layout->addWidget(list_);
    connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const size_t row = static_cast<size_t>(list_->indexOfTopLevelItem(item));
        if (row < results_.size()) emit ResultChosen(results_[row].game, results_[row].halfMove);
    });
}

void ErrorResultsPane::ShowResults(std::vector<ErrorResult> results, int games,
                                   const QRect& board) {
    results_ = std::move(results);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    for (const ErrorResult& result : results_) {
        auto* item = new QTreeWidgetItem({Thousands(result.game), DecodeBytes(result.white),
                                          DecodeBytes(result.black),
                                          QString::fromStdString(result.message)});
        item->setTextAlignment(GameColumn, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    list_->addTopLevelItems(items);
    const int faulty = int(results_.size());
    count_->setText(Thousands(faulty) + (faulty == 1 ? " faulty game of " : " faulty games of ") +
                    Thousands(games) + (games == 1 ? " game checked" : " games checked"));
    if (!items.empty()) list_->setCurrentItem(items.front());

    const QWidget* owner = parentWidget();
    if (!isVisible() && owner && owner->screen()) {
        const QMargins frame = FrameMargins(*owner);
        int wanted = frame.left() + frame.right() + 40;
        for (const int width : ColumnWidths) wanted += width;
        setGeometry(FrameBeside(*owner, owner->screen()->availableGeometry(), board, wanted) -
                    frame);
    }
    show();
    raise();
    activateWindow();
    list_->setFocus(Qt::OtherFocusReason);
}

void ErrorResultsPane::Forget() {
    results_.clear();
    list_->clear();
    hide();
}

void ErrorResultsPane::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    hide();
    if (parentWidget()) parentWidget()->activateWindow();
}
