/*
 * Tests a text's characters against the application's default font.
 */
#include "platform/fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/text_codec.h"

bool TextFontShows(std::string_view utf8) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    const QFontMetrics metrics(QGuiApplication::font());
    // Goes by whole code points, as one above U+FFFF takes two QChars.
    for (const char32_t c : DecodeBytes(utf8).toUcs4()) {
        if (!metrics.inFontUcs4(c)) return false;
    }
    return true;
}
