#include "tagsection.h"

#include "charset.h"

TagChar TagSectionScanner::Read(char c) {
    switch (state) {
    case State::Between:
        if (c == '[') {
            state = State::InPair;
            return TagChar::Opening;
        }
        return Contains(PgnWhitespace, c) ? TagChar::Whitespace : TagChar::Movetext;
    case State::InPair:
        if (c == ']') {
            state = State::Between;
            return TagChar::Closing;
        }
        if (c == '"') state = State::InValue;
        return TagChar::Inside;
    case State::InValue:
        if (c == '"' || c == '\n')
            state = State::InPair;
        else if (c == '\\')
            state = State::AfterBackslash;
        return TagChar::Inside;
    case State::AfterBackslash:
        state = c == '\n' ? State::InPair : State::InValue;
        return TagChar::Inside;
    }
    return TagChar::Inside;
}

size_t ScanTagSection(std::string_view game, std::string* header) {
    TagSectionScanner scanner;
    for (size_t i = 0; i < game.size(); ++i) {
        const TagChar kind = scanner.Read(game[i]);
        if (kind == TagChar::Movetext) return i;
        if (header && kind != TagChar::Opening && kind != TagChar::Closing)
            header->push_back(game[i]);
    }
    return game.size();
}
