// Feeds sequences of move texts to MakeStringMove from the start position and checks
// the position after every call, and that the check's board, fed the same texts, makes the same
// moves to the same squares. Each step either spells one of the side's candidate moves in one of
// its written forms (so games go deep) or passes raw bytes as a text.
#include "dsp.h"
#include "move_strings.h"
#include "position_image.h"
#include "zubmain.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Fail(const std::string& what, const std::string& text) {
    std::fprintf(stderr, "after \"%s\": %s\n", text.c_str(), what.c_str());
    std::abort();
}

std::string SpellCandidate(uint8_t choice, uint8_t form, uint8_t suffix) {
    const Position& position = ThreadPosition();
    MoveRecord list[MoveTableSize];
    const int count = position.GenMoveList(position.tomove, list);
    if (count == 0) return {};
    const MoveRecord move = list[choice % count];
    algbrGnu(position.board, move.from, move.to);
    std::string text = mvstr[form % MoveStringCount];
    static const char suffixes[] = "QRBNqrbnPKx";
    if (suffix < sizeof suffixes - 1) text += std::string("=") + suffixes[suffix];
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InitProgram();
    const Position start = ThreadPosition();
    CheckBoard checked(start);
    size_t at = 0;
    while (at < size) {
        const uint8_t op = data[at++];
        std::string text;
        if (op & 0x80) {
            const size_t length = std::min<size_t>(op & 0x0f, size - at);
            text.assign(reinterpret_cast<const char*>(data + at), length);
            at += length;
        } else if (at + 2 <= size) {
            text = SpellCandidate(data[at], op, data[at + 1] % 32);
            at += 2;
        } else {
            break;
        }
        const PositionImage before = PositionImage::Of(ThreadPosition());
        std::string buffer = text;
        const int made = MakeStringMove(buffer.data());
        if (made != 0 && made != 1) Fail("result not 0 or 1", text);
        if (made == 0 && !(PositionImage::Of(ThreadPosition()) == before))
            Fail("refused text changed the position", text);
        if (const std::string fault = PositionFault(ThreadPosition()); !fault.empty())
            Fail(fault, text);
        if (checked.MakeStringMove(text) != made || !SameSquares(checked, ThreadPosition()))
            Fail("the check's board differs", text);
    }
    return 0;
}
