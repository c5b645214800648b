// The opened white bishop (see OpenedWhiteBishop) kept with the figurines it was made from, so
// that the board takes it as made when the program was built rather than spend a long while
// on it at each start.
#pragma once

#include <optional>

#include <QByteArray>
#include <QPainterPath>

// The record of the bishop made from the figurines white and black.
QByteArray OpenedBishopRecord(const QPainterPath& white, const QPainterPath& black);
// The bishop of record when it was made from figurines the same to the last element as white
// and black; none for others, or for an empty or damaged record.
std::optional<QPainterPath> RecordedOpenedBishop(const QByteArray& record,
                                                 const QPainterPath& white,
                                                 const QPainterPath& black);
// The same with the record the build made from the font it found, as the program embeds it.
std::optional<QPainterPath> BuiltOpenedBishop(const QPainterPath& white, const QPainterPath& black);
