/*
 * Edits a copy of the engine settings in a form. The constructor fills the fields from the
 * settings given, and Settings reads them back into a new value, so nothing changes until the
 * caller takes it. Each change of the path field runs ShowFound, which names the engine that path
 * leads to.
 */
#include "engine_settings_dialog.h"

#include "engine_discovery.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

QSpinBox* SpinBox(int low, int high, int value, const QString& suffix, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    // A value outside the range is pulled to its nearer end: 16 threads where 8 are allowed shows
    // 8, and Settings then returns 8. std::clamp needs low not above high.
    box->setValue(std::clamp(value, low, high));
    box->setSuffix(suffix);
    return box;
}

} // namespace

EngineSettingsDialog::EngineSettingsDialog(const EngineSettings& settings, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Engine"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* file = new QHBoxLayout;
    path_ = new QLineEdit(settings.enginePath, this);
    path_->setPlaceholderText(tr("found without set-up"));
    path_->setMinimumWidth(path_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    auto* browse = new QPushButton(tr("Choose…"), this);
    connect(browse, &QPushButton::clicked, this, &EngineSettingsDialog::Browse);
    file->addWidget(path_, 1);
    file->addWidget(browse);
    // A row of a layout takes no buddy of itself: the label names the path's field.
    auto* fileLabel = new QLabel(tr("Engine &file:"), this);
    fileLabel->setBuddy(path_);
    form->addRow(fileLabel, file);
    found_ = new QLabel(this);
    found_->setWordWrap(true);
    form->addRow(QString(), found_);
    // The upper end is at least 1, so that the range stays valid whatever count the system
    // reports.
    threads_ = SpinBox(1, std::max(1, QThread::idealThreadCount()), settings.threads, {}, this);
    form->addRow(tr("&Threads:"), threads_);
    hash_ = SpinBox(EngineSettings::MinHash, MaxHashMegabytes(), settings.hashMegabytes, tr(" MB"), this);
    form->addRow(tr("&Hash:"), hash_);
    lines_ = SpinBox(1, EngineSettings::MaxLines, settings.lines, {}, this);
    form->addRow(tr("&Lines:"), lines_);
    gameDepth_ = SpinBox(1, 40, settings.gameDepth, {}, this);
    form->addRow(tr("Analyse Game &depth:"), gameDepth_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after path_ got its first text, which therefore raised no call, so ShowFound is
    // run once by hand; found_ has to exist by then.
    connect(path_, &QLineEdit::textChanged, this, &EngineSettingsDialog::ShowFound);
    ShowFound();
}

EngineSettings EngineSettingsDialog::Settings() const {
    EngineSettings settings;
    // Trimmed just as in ShowFound, so the path returned is the one looked up.
    settings.enginePath = path_->text().trimmed();
    settings.threads = threads_->value();
    settings.hashMegabytes = hash_->value();
    settings.lines = lines_->value();
    settings.gameDepth = gameDepth_->value();
    return settings;
}

void EngineSettingsDialog::Browse() {
    const QString chosen = QFileDialog::getOpenFileName(this, tr("Choose a UCI Engine"), path_->text());
    // A cancelled dialog gives an empty string and keeps the path; a newly chosen file reaches
    // ShowFound through textChanged.
    if (!chosen.isEmpty()) path_->setText(chosen);
}

void EngineSettingsDialog::ShowFound() {
    const QStringList found = EngineCandidates(path_->text().trimmed());
    found_->setText(found.isEmpty() ? tr("No engine found: install one (sudo apt install stockfish) or "
                                         "choose its file.")
                                    : tr("In use: %1").arg(found.first()));
}
