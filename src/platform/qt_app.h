// The one Qt application object behind the layer, made on first need.
#pragma once

class QApplication;

// argc and argv are used only by the call that makes the object.
QApplication& EnsureQtApplication(int* argc = nullptr, char** argv = nullptr);
