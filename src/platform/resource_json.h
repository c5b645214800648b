// Reading the menu and key table resources, written as JSON.
#pragma once

#include <optional>
#include <string>

#include <QByteArray>
#include <QJsonObject>

#include "platform/keytable.h"
#include "platform/menu.h"

// The top-level object of a JSON document; none, with the reason in error, otherwise.
std::optional<QJsonObject> ParseJsonObject(const QByteArray& json, std::string& error);

// {"popups": [{"text": "&File", "items": [{"text": "&Open...", "command": 102},
//  {"separator": true}, ...]}, ...]}; an item with "items" is a nested popup.
std::optional<TMenu> ParseMenu(const QByteArray& json, std::string& error);
// {"entries": [{"key": "Up", "command": 104}, {"char": "r", "command": 109}, ...]};
// keys: Up, Down, Left, Right, Enter. "ctrl": true, and with it "shift": true, ask for
// those modifiers: {"char": "c", "ctrl": true, "shift": true, "command": 116}.
std::optional<TKeyTable> ParseKeyTable(const QByteArray& json, std::string& error);
