/*
 * Stores a finished bishop outline in one byte record with the two glyph outlines it was made
 * from, and gives it back only if the glyphs in hand equal the stored ones. Writer and reader
 * share one order of fields: version, white, black, bishop.
 */
#include "opened_bishop_record.h"

#include <QDataStream>
#include <QFile>

#include "figurines.h"

namespace {

// The reader refuses any other number, so a change to the fields or their order needs a new one.
constexpr quint32 RecordVersion = 1;

bool SameElements(const QPainterPath& a, const QPainterPath& b) {
    // Equal counts must be settled first, as the loop reads both paths by the same index.
    if (a.fillRule() != b.fillRule() || a.elementCount() != b.elementCount()) return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element e = a.elementAt(i), f = b.elementAt(i);
        if (e.type != f.type || e.x != f.x || e.y != f.y) return false;
    }
    return true;
}

} // namespace

QByteArray OpenedBishopRecord(const QPainterPath& white, const QPainterPath& black) {
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << RecordVersion << white << black << OpenedWhiteBishop(white, black);
    return record;
}

std::optional<QPainterPath> RecordedOpenedBishop(const QByteArray& record,
                                                 const QPainterPath& white,
                                                 const QPainterPath& black) {
    QDataStream in(record);
    quint32 version = 0;
    QPainterPath recordedWhite, recordedBlack, bishop;
    in >> version >> recordedWhite >> recordedBlack >> bishop;
    // The status catches a record that ends too early, an empty one included; atEnd catches one
    // with bytes left over.
    if (in.status() != QDataStream::Ok || version != RecordVersion || !in.atEnd()) return {};
    if (!SameElements(white, recordedWhite) || !SameElements(black, recordedBlack)) return {};
    return bishop;
}

std::optional<QPainterPath> BuiltOpenedBishop(const QPainterPath& white,
                                              const QPainterPath& black) {
    // The leading colon makes this a resource inside the program, not a file on disk.
    QFile file(QStringLiteral(":/tolvar/figures/opened_bishop"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return RecordedOpenedBishop(file.readAll(), white, black);
}
