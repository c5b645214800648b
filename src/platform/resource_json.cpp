/*
 * Turns JSON bytes into menus and key tables, checking them on the way. Both parsers start from
 * ParseJsonObject and then walk one array; menu items are built recursively by parseItem. The
 * first fault ends the parse: its reason goes into error and the caller gets nothing rather than a
 * partial result. On success error is left as it was.
 */
#include "platform/resource_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Works depth first: a popup's children are complete before it returns, and a fault in a child
// passes up with the child's own message. A value that is not an object reads as an empty one and
// so fails for lack of text.
std::optional<TMenuItem> parseItem(const QJsonValue& value, std::string& error) {
    const QJsonObject item = value.toObject();
    // Tested first, since a separator needs no text; its other fields are ignored.
    if (item.value("separator").toBool()) {
        TMenuItem separator;
        separator.separator = true;
        return separator;
    }
    TMenuItem parsed;
    parsed.text = item.value("text").toString().toStdString();
    if (parsed.text.empty()) {
        error = "a menu item without text";
        return std::nullopt;
    }
    if (item.contains("items")) {
        for (const QJsonValue& child : item.value("items").toArray()) {
            auto childItem = parseItem(child, error);
            if (!childItem) return std::nullopt;
            parsed.popup.push_back(std::move(*childItem));
        }
        // An empty popup would look like a plain command, as TMenuItem tells the two apart by this
        // list. An "items" value that is not an array also ends here.
        if (parsed.popup.empty()) {
            error = "popup \"" + parsed.text + "\" has no items";
            return std::nullopt;
        }
        return parsed;
    }
    // toInt gives 0 for a missing value, so the type is checked to keep that from becoming command
    // 0.
    if (!item.value("command").isDouble()) {
        error = "menu item \"" + parsed.text + "\" has no command";
        return std::nullopt;
    }
    parsed.command = item.value("command").toInt();
    return parsed;
}

// Names must match exactly, letter case included: "up" gives nothing.
std::optional<TVirtualKey> virtualKey(const QString& name) {
    static const std::pair<const char*, TVirtualKey> keys[] = {
        {"Up", TVirtualKey::Up},       {"Down", TVirtualKey::Down},   {"Left", TVirtualKey::Left},
        {"Right", TVirtualKey::Right}, {"Enter", TVirtualKey::Enter},   {"Home", TVirtualKey::Home},
        {"End", TVirtualKey::End},     {"PageUp", TVirtualKey::PageUp}, {"PageDown", TVirtualKey::PageDown},
        {"Escape", TVirtualKey::Escape}, {"Delete", TVirtualKey::Delete},
    };
    for (const auto& [text, key] : keys) {
        if (name == QLatin1String(text)) return key;
    }
    return std::nullopt;
}

} // namespace

std::optional<QJsonObject> ParseJsonObject(const QByteArray& json, std::string& error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = "bad JSON at offset " + std::to_string(parseError.offset) + ": " +
                parseError.errorString().toStdString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        error = "the JSON document is not an object";
        return std::nullopt;
    }
    return document.object();
}

std::optional<TMenu> ParseMenu(const QByteArray& json, std::string& error) {
    auto root = ParseJsonObject(json, error);
    if (!root) return std::nullopt;
    TMenu menu;
    for (const QJsonValue& value : root->value("popups").toArray()) {
        auto popup = parseItem(value, error);
        if (!popup) return std::nullopt;
        menu.popups.push_back(std::move(*popup));
    }
    if (menu.popups.empty()) {
        error = "the menu has no popups";
        return std::nullopt;
    }
    return menu;
}

std::optional<TKeyTable> ParseKeyTable(const QByteArray& json, std::string& error) {
    auto root = ParseJsonObject(json, error);
    if (!root) return std::nullopt;
    std::vector<TKeyTableEntry> entries;
    for (const QJsonValue& value : root->value("entries").toArray()) {
        const QJsonObject entry = value.toObject();
        TKeyTableEntry parsed;
        if (!entry.value("command").isDouble()) {
            error = "a key table entry without a command";
            return std::nullopt;
        }
        parsed.command = entry.value("command").toInt();
        parsed.control = entry.value("ctrl").toBool();
        parsed.shift = entry.value("shift").toBool();
        // Without ctrl a character matches as typed, so Shift is already in it: "R" rather than
        // "r" with shift.
        if (parsed.shift && !parsed.control) {
            error = "a key table entry with shift needs ctrl";
            return std::nullopt;
        }
        if (entry.contains("key")) {
            auto key = virtualKey(entry.value("key").toString());
            if (!key) {
                error = "unknown key \"" + entry.value("key").toString().toStdString() + "\"";
                return std::nullopt;
            }
            parsed.key = *key;
        } else {
            const QString character = entry.value("char").toString();
            // A missing char reads as an empty string and fails the size test before its first
            // character is touched. The 0x7F limit makes the character fit in a char.
            if (character.size() != 1 || character[0].unicode() > 0x7F) {
                error = "a key table entry needs a key or one ASCII char";
                return std::nullopt;
            }
            parsed.character = char(character[0].unicode());
        }
        // File order is kept because the first matching entry wins.
        entries.push_back(parsed);
    }
    if (entries.empty()) {
        error = "the key table has no entries";
        return std::nullopt;
    }
    return TKeyTable(std::move(entries));
}
