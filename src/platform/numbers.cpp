#include "platform/numbers.h"

#include <QLocale>

std::string GroupedNumber(long long number) {
    // Not the user's locale: the rest of the program's text is English.
    return QLocale(QLocale::English).toString(number).toStdString();
}
