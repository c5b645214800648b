// Qt key events as the layer's key presses.
#pragma once

#include <QKeyEvent>

#include "platform/keytable.h"

struct TVirtualKeyPair {
    Qt::Key qt;
    TVirtualKey key;
};

// The Qt keys that are virtual keys of the layer; Enter twice, from either keyboard part.
inline constexpr TVirtualKeyPair VirtualKeys[] = {
    {Qt::Key_Up, TVirtualKey::Up},        {Qt::Key_Down, TVirtualKey::Down},
    {Qt::Key_Left, TVirtualKey::Left},    {Qt::Key_Right, TVirtualKey::Right},
    {Qt::Key_Return, TVirtualKey::Enter}, // the main keyboard's Enter
    {Qt::Key_Enter, TVirtualKey::Enter},  // the keypad's
    {Qt::Key_Home, TVirtualKey::Home},    {Qt::Key_End, TVirtualKey::End},
    {Qt::Key_PageUp, TVirtualKey::PageUp}, {Qt::Key_PageDown, TVirtualKey::PageDown},
    {Qt::Key_Escape, TVirtualKey::Escape},
    {Qt::Key_Delete, TVirtualKey::Delete},
};

TKeyPress ToKeyPress(const QKeyEvent& event);
