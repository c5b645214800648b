#include "gamestart.h"

#include "charset.h"
#include "tagsection.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

enum class VariantKind { Chess, Chess960, Other };

// Variant names compared without case, blanks, hyphens and underscores.
VariantKind KindOfVariant(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if (c == ' ' || c == '-' || c == '_' || c == '\t') continue;
        key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    for (const char* chess : {"", "standard", "chess", "normal", "fromposition"})
        if (key == chess) return VariantKind::Chess;
    for (const char* chess960 : {"chess960", "fischerandom", "fischerrandom"})
        if (key == chess960) return VariantKind::Chess960;
    return VariantKind::Other;
}

// The value of a tag pair with its escapes undone: from after its opening quote to the next
// quote not escaped by a backslash, or at the latest to the end of its line.
std::string TagValue(std::string_view text, size_t& at) {
    std::string value;
    for (; at < text.size() && text[at] != '"' && text[at] != '\n'; ++at) {
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] != '\n') ++at;
        value += text[at];
    }
    return value;
}

// Calls visit(name, at) for each tag pair of a tag section, at standing on the first
// character of its value.
template <typename Visit> void ForEachTagPair(std::string_view section, Visit&& visit) {
    constexpr CharSet NotNameChars = [] {
        CharSet set =
            MakeCharSet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
        for (bool& member : set) member = !member;
        return set;
    }();
    for (size_t at = section.find('['); at != std::string_view::npos; at = section.find('[', at)) {
        const size_t nameStart = at + 1;
        const size_t nameEnd = FindFirstOf(section, nameStart, NotNameChars);
        at = section.find_first_not_of(" \t", nameEnd);
        if (at == std::string_view::npos || section[at] != '"') {
            at = nameEnd;
            continue;
        }
        ++at;
        visit(section.substr(nameStart, nameEnd - nameStart), at);
    }
}

} // namespace

const GameStart& StandardStart() {
    static const GameStart start = [] {
        GameStart standard;
        standard.setUp.position.SetStart();
        return standard;
    }();
    return start;
}

GameStart ReadGameStart(std::string_view gameText) {
    return ReadTagSectionStart(gameText.substr(0, ScanTagSection(gameText)));
}

GameStart ReadTagSectionStart(std::string_view section) {
    // Most games name neither tag; they are passed over without reading their tag pairs.
    if (section.find("FEN") == std::string_view::npos &&
        section.find("Variant") == std::string_view::npos)
        return StandardStart();
    bool haveFen = false;
    std::string fen;
    VariantKind variant = VariantKind::Chess;
    ForEachTagPair(section, [&](std::string_view name, size_t& at) {
        if (name == "FEN") {
            haveFen = true;
            fen = TagValue(section, at);
        } else if (name == "Variant") {
            variant = KindOfVariant(TagValue(section, at));
        }
    });
    GameStart start = StandardStart();
    if (variant == VariantKind::Other) {
        start.kind = GameKind::OtherVariant;
        return start;
    }
    start.chess960 = variant == VariantKind::Chess960;
    if (!haveFen) return start;
    start.fault = ReadFen(fen, start.chess960, start.setUp);
    start.kind = start.fault == FenFault::None ? GameKind::SetUp : GameKind::BadSetUp;
    if (start.kind == GameKind::BadSetUp)
        std::memset(&start.setUp.position, 0, sizeof start.setUp.position);
    return start;
}
