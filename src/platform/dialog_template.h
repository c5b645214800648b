// Dialog templates of the resources, with positions and sizes in dialog units, and the
// Qt dialogs built from them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QDialog>
#include <QFont>

#include "platform/geometry.h"

struct TDialogControlTemplate {
    enum class Kind { Button, Icon, Text };
    enum class Align { Left, Center, Right };
    Kind kind = Kind::Text;
    Align align = Align::Left;
    int id = -1;
    std::string text; // for an icon, the icon's resource name
    TRect units;      // dialog units
    bool framed = false;
    bool tabStop = false;
};

struct TDialogTemplate {
    std::string caption;
    TRect units; // relative to the owner's client area
    bool sizable = false;
    std::vector<TDialogControlTemplate> controls;
};

// {"caption": "...", "x": 71, "y": 25, "width": 155, "height": 207, "sizable": true,
//  "controls": [{"kind": "button" | "icon" | "text", "id": 1, "text": "OK",
//   "x": .., "y": .., "width": .., "height": .., "align": "left" | "center" | "right",
//   "framed": true, "tabstop": true}, ...]}
std::optional<TDialogTemplate> ParseDialogTemplate(const QByteArray& json, std::string& error);
// The named template of the resources; reports and gives nothing when it is bad.
std::optional<TDialogTemplate> LoadDialogTemplate(std::string_view name);

// Horizontal units are a quarter of the font's average character width, vertical ones
// an eighth of its height.
struct TDialogUnits {
    int baseX;
    int baseY;
    int ToPixelsX(int units) const { return (units * baseX + 2) / 4; }
    int ToPixelsY(int units) const { return (units * baseY + 4) / 8; }
    // Position and size are converted each on its own, as templates give them.
    TRect ToPixels(const TRect& r) const {
        const int x = ToPixelsX(r.left), y = ToPixelsY(r.top);
        return {x, y, x + ToPixelsX(r.Width()), y + ToPixelsY(r.Height())};
    }
};
TDialogUnits DialogUnitsOf(const QFont& font);

// A dialog whose buttons close it with their ids; Escape and the frame's close give
// the cancel id. It is placed relative to the owner's client area when there is one.
std::unique_ptr<QDialog> BuildDialog(const TDialogTemplate& dialogTemplate, QWidget* ownerClient);
