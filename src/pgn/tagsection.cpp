#include "tagsection.h"

size_t ScanTagSection(std::string_view game, std::string* header) {
    TagSectionScanner scanner;
    if (!header) return scanner.SkipToMovetext(game, 0);
    for (size_t i = 0; i < game.size(); ++i) {
        const TagChar kind = scanner.Read(game[i]);
        if (kind == TagChar::Movetext) return i;
        if (header && kind != TagChar::Opening && kind != TagChar::Closing)
            header->push_back(game[i]);
    }
    return game.size();
}
