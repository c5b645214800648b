#include "platform/key_events.h"

TKeyPress ToKeyPress(const QKeyEvent& event) {
    TKeyPress key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.shift = modifiers & Qt::ShiftModifier;
    key.control = modifiers & Qt::ControlModifier;
    key.alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    for (const auto& pair : VirtualKeys) {
        if (event.key() == pair.qt) {
            key.key = pair.key;
            return key;
        }
    }
    const QString text = event.text();
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F) {
        key.character = char(text[0].unicode());
    } else if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        // Control leaves no typed character; the key still names its letter.
        key.character = char('a' + (event.key() - Qt::Key_A));
    } else if (event.key() > Qt::Key_Space && event.key() <= Qt::Key_AsciiTilde) {
        // Likewise its sign, as Ctrl+Minus: Qt names those keys by their ASCII codes.
        key.character = char(event.key());
    }
    return key;
}
