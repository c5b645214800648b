// Finer masters of the piece images, drawn from the same figures, for squares much larger than
// the 32-pixel images: a piece drawn from them keeps its look without stair-step edges.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/images.h"

inline constexpr int PieceMasterCount = 2;
inline constexpr int16_t PieceMasterSides[PieceMasterCount] = {64, 128};

// [size][piece - 1][variant - 1], sizes as PieceMasterSides, pieces and variants as PieceBmpArray.
extern std::optional<TBitmap> PieceMasterArray[PieceMasterCount][6][3];

// Loads "BITMAP_P1_64" ... "BITMAP_K3_128".
void LoadPieceMasters();
void ReleasePieceMasters();

// The image to draw a piece's variant (0 body, 1 mask, 2 outline) from at the drawn side:
// PieceBmpArray's up to its own size, else the smallest master at least that large, else the
// largest. A master that did not load gives way to PieceBmpArray's image.
const std::optional<TBitmap>& PieceImageFor(int16_t piece, int variant, int16_t drawnSide);
