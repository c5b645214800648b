/*
 * Loads larger piece images and picks, for a drawn side, one of them or PieceBmpArray's. The
 * masters sit in one table that the three functions share. Before LoadPieceMasters and after
 * ReleasePieceMasters it is empty, and the choice falls back to PieceBmpArray.
 */
#include "piecemasters.h"

#include <string>

#include "boarddraw.h"
#include "platform/resources.h"

std::optional<TBitmap> PieceMasterArray[PieceMasterCount][6][3];

void LoadPieceMasters() {
    const char* letters = "PNBRQK";
    for (int size = 0; size < PieceMasterCount; ++size) {
        for (int piece = 0; piece < 6; ++piece) {
            for (int variant = 0; variant < 3; ++variant) {
                const std::string name = std::string("BITMAP_") + letters[piece] +
                                         char('1' + variant) + '_' +
                                         std::to_string(PieceMasterSides[size]);
                PieceMasterArray[size][piece][variant] = LoadBitmap(name);
            }
        }
    }
}

void ReleasePieceMasters() {
    for (auto& size : PieceMasterArray) {
        for (auto& piece : size) {
            for (auto& image : piece) image.reset();
        }
    }
}

const std::optional<TBitmap>& PieceImageFor(int16_t piece, int variant, int16_t drawnSide) {
    const std::optional<TBitmap>& own = PieceBmpArray[piece - 1][variant];
    if (own && drawnSide <= own->Width()) return own;
    // A side of 65 passes 64 and takes the 128 master; 200 takes it too, as the search stops at
    // the last size.
    int size = 0;
    while (size < PieceMasterCount - 1 && PieceMasterSides[size] < drawnSide) ++size;
    const std::optional<TBitmap>& master = PieceMasterArray[size][piece - 1][variant];
    return master ? master : own;
}
