// Waiting for a pipe's writer without stopping the window: after a moment without data, a
// dialog says what is awaited and offers Cancel.
#pragma once

#include <string>

#include <QDialog>

#include "filereader.h"

class QLabel;

class PipeWaitDialog : public QDialog {
    Q_OBJECT

  public:
    PipeWaitDialog(QWidget* parent, const std::string& path);

    // Returns true once fd has data or its end to read, false when the user cancels. The
    // windows keep painting meanwhile; the user's input waits for the first moment, then goes
    // to the dialog, which stays up until data comes.
    bool Wait(int fd);

    // Without data for this long, the dialog shows.
    static constexpr int QuietMilliseconds = 250;

  private:
    QLabel* message;
};

// The wait that a load of path hands to the reading: one dialog for the whole load.
WaitForData WaitWithCancel(QWidget* parent, const std::string& path);
