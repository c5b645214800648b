#include "token_cut.h"

#include <cstring>

bool PTermToken(const char* text) {
    // Asked of every token, so most are turned away by their first character, and move numbers,
    // which begin with 1 as often as not, by their second.
    switch (text[0]) {
    case '*':
        return text[1] == '\0';
    case '0':
        return text[1] == '-' && text[2] == '1' && text[3] == '\0';
    case '1':
        if (text[1] == '-') return text[2] == '0' && text[3] == '\0';
        return text[1] == '/' && std::strcmp(text + 2, "2-1/2") == 0;
    default:
        return false;
    }
}

bool IsMoveNumber(const char* token) {
    for (; *token; ++token) {
        if (*token < '0' || *token > '9') return false;
    }
    return true;
}
