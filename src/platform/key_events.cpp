#include "platform/key_events.h"

namespace {

struct VirtualKeyPair {
    Qt::Key qt;
    TVirtualKey key;
};

constexpr VirtualKeyPair virtualKeys[] = {
    {Qt::Key_Up, TVirtualKey::Up},        {Qt::Key_Down, TVirtualKey::Down},
    {Qt::Key_Left, TVirtualKey::Left},    {Qt::Key_Right, TVirtualKey::Right},
    {Qt::Key_Return, TVirtualKey::Enter}, // the main keyboard's Enter
    {Qt::Key_Enter, TVirtualKey::Enter},  // the keypad's
    {Qt::Key_Home, TVirtualKey::Home},    {Qt::Key_End, TVirtualKey::End},
    {Qt::Key_PageUp, TVirtualKey::PageUp}, {Qt::Key_PageDown, TVirtualKey::PageDown},
};

} // namespace

TKeyPress ToKeyPress(const QKeyEvent& event) {
    TKeyPress key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.shift = modifiers & Qt::ShiftModifier;
    key.control = modifiers & Qt::ControlModifier;
    key.alt = modifiers & (Qt::AltModifier | Qt::MetaModifier);
    for (const auto& pair : virtualKeys) {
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
    }
    return key;
}

QKeyEvent ToQKeyEvent(const TKeyPress& key, QEvent::Type type) {
    Qt::KeyboardModifiers modifiers;
    if (key.shift) modifiers |= Qt::ShiftModifier;
    if (key.control) modifiers |= Qt::ControlModifier;
    if (key.alt) modifiers |= Qt::AltModifier;
    for (const auto& pair : virtualKeys) {
        if (key.key == pair.key) {
            return QKeyEvent(type, pair.qt, modifiers,
                             key.key == TVirtualKey::Enter ? QStringLiteral("\r") : QString());
        }
    }
    const QChar character = QChar::fromLatin1(key.character);
    const int qtKey = character.isLetter() ? character.toUpper().unicode() : character.unicode();
    // Control and Alt leave no typed character, as a keyboard would.
    const QString text = key.control || key.alt ? QString() : QString(character);
    return QKeyEvent(type, qtKey, modifiers, text);
}
