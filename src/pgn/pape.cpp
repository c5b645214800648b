#include "pape.h"

#include <cstring>

#include "annotations.h"
#include "charset.h"
#include "zubmain.h"

namespace {

// The first cut, at the start of the text, knows fewer separators than the later ones.
constexpr CharSet FirstCutSeparators = MakeCharSet(" .!?\t\n");
constexpr CharSet LaterCutSeparators = MakeCharSet(" .+#!?\t\n\r");
// Where a token ends in the text as written: at a blank, a full stop or an annotation.
constexpr CharSet WrittenTokenEnd = MakeCharSet(" .\t\n\r{}();$%");

// Cuts the token that begins at or after position in text, ending it with a terminator.
// Returns the token, or none when only separators are left; position moves behind it.
char* CutToken(std::string& text, size_t& position, const CharSet& separators) {
    const size_t size = text.size();
    size_t at = position;
    while (at < size && Contains(separators, text[at])) ++at;
    if (at == size) {
        position = size;
        return nullptr;
    }
    char* token = text.data() + at;
    at = FindFirstOf(text, at, separators);
    if (at < size) {
        text[at] = '\0';
        ++at;
    }
    position = at;
    return token;
}

} // namespace

bool PTermToken(const char* text) {
    // Asked of every token, so most are turned away by their first character.
    switch (text[0]) {
    case '*':
        return text[1] == '\0';
    case '0':
        return std::strcmp(text + 1, "-1") == 0;
    case '1':
        return std::strcmp(text + 1, "-0") == 0 || std::strcmp(text + 1, "/2-1/2") == 0;
    default:
        return false;
    }
}

ParseAndPlayEngine::ParseAndPlayEngine() {
    InitProgram();
}

void ParseAndPlayEngine::Reset(const char* text) {
    SourceText = text ? text : "";
    SourceLength = std::strlen(SourceText);
    Reset();
}

void ParseAndPlayEngine::Reset() {
    HalfMove = 1;
    HalfMoveClock = 0;
    MovesMade = 0;
    WorkText.assign(SourceText, SourceLength);
    CutPosition = 0;
    if (!WorkText.empty()) Comment.clear();
    CutFirstToken();
    InitProgram();
}

void ParseAndPlayEngine::CutFirstToken() {
    // Annotations before the first move number belong to the start position, as do those
    // behind it.
    GatherAnnotations(WorkText, 0, Comment);
    CurrentToken = CutToken(WorkText, CutPosition, FirstCutSeparators);
    if (CurrentToken) GatherAnnotations(WorkText, CutPosition, Comment);
}

bool ParseAndPlayEngine::GetNextToken() {
    CurrentToken = CutToken(WorkText, CutPosition, LaterCutSeparators);
    return CurrentToken && FillComment();
}

bool ParseAndPlayEngine::FillComment() {
    Comment.clear();
    return MayHoldAnnotations(WorkText, CutPosition) &&
           GatherAnnotations(WorkText, CutPosition, Comment);
}

const char* ParseAndPlayEngine::GetCurtok() const {
    return HalfMove == 1 ? "Start" : CurrentToken;
}

std::string_view ParseAndPlayEngine::GetWrittenToken() const {
    if (HalfMove == 1) return "Start";
    if (!CurrentToken) return {};
    const std::string_view source(SourceText, SourceLength);
    const size_t from = static_cast<size_t>(CurrentToken - WorkText.data());
    return source.substr(from, FindFirstOf(source, from, WrittenTokenEnd) - from);
}
