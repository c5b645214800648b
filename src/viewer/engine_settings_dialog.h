// Analysis → Engine…: the engine file (empty: the one found without set-up), its threads,
// its hash, the number of lines shown, and the depth of Analyse Game.
#pragma once

#include "engine_settings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;

class EngineSettingsDialog : public QDialog {
    Q_OBJECT

  public:
    explicit EngineSettingsDialog(const EngineSettings& settings, QWidget* parent = nullptr);

    EngineSettings Settings() const;

  private:
    void Browse();
    void ShowFound();

    QLineEdit* path_;
    QLabel* found_;
    QSpinBox* threads_;
    QSpinBox* hash_;
    QSpinBox* lines_;
    QSpinBox* gameDepth_;
};
