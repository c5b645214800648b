/*
 * Reads an info line in one pass over its words, where each known keyword moves the index past its
 * own value. A value that does not read rejects the whole line, which UciProcess treats as a
 * failure of the engine; an unknown word is passed over and the word after it is looked at as a
 * keyword in turn.
 */
#include "uci_info.h"

#include <algorithm>
#include <iterator>

namespace {

bool ReadNumber(QStringView word, qint64& out) {
    bool ok = false;
    out = word.toLongLong(&ok);
    return ok;
}

bool ReadCount(QStringView word, int& out) {
    qint64 value = 0;
    // The upper bound keeps the cast to int exact; out is left alone on failure.
    if (!ReadNumber(word, value) || value < 0 || value > 100000) return false;
    out = static_cast<int>(value);
    return true;
}

// A move in the engine's notation: two squares and perhaps a promotion piece, or "0000".
bool LooksLikeMove(QStringView word) {
    // Reads two characters without a length check, so it may be called only after the size test
    // below.
    auto square = [&](int at) {
        return word[at] >= u'a' && word[at] <= u'h' && word[at + 1] >= u'1' && word[at + 1] <= u'8';
    };
    if (word == u"0000") return true;
    if (word.size() != 4 && word.size() != 5) return false;
    if (!square(0) || !square(2)) return false;
    return word.size() == 4 || QStringView(u"nbrq").contains(word[4]);
}

// Keywords with one value that is not kept.
bool HasSkippedValue(QStringView word) {
    static constexpr QStringView Skipped[] = {u"seldepth", u"time",     u"hashfull",
                                              u"tbhits",   u"cpuload",  u"currmove",
                                              u"currmovenumber", u"sbhits"};
    return std::find(std::begin(Skipped), std::end(Skipped), word) != std::end(Skipped);
}

} // namespace

std::optional<UciInfo> ReadInfoLine(QStringView line) {
    const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0] != u"info") return std::nullopt;
    UciInfo info;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QStringView word = words[i];
        const bool last = i + 1 == words.size();
        if (word == u"string") {
            // The rest is free text, in which a word such as "score" must not be taken for a
            // keyword.
            info.text = true;
            return info;
        }
        if (word == u"pv") {
            // The moves run to the end of the line, so nothing is left for the outer loop; a pv
            // without moves is accepted and stays empty.
            for (++i; i < words.size(); ++i) {
                if (!LooksLikeMove(words[i])) return std::nullopt;
                info.pv.append(words[i].toString());
            }
            break;
        }
        if (word == u"lowerbound" || word == u"upperbound") continue;
        if (word == u"refutation" || word == u"currline") break; // lists of moves, not kept
        // From here on a keyword reads words[i + 1], which the last word does not have.
        if (last) {
            // Every other keyword needs a value; a word the protocol does not know is skipped.
            if (word == u"depth" || word == u"multipv" || word == u"nodes" || word == u"nps" ||
                word == u"score" || HasSkippedValue(word))
                return std::nullopt;
            continue;
        }
        const QStringView value = words[i + 1];
        if (word == u"depth") {
            if (!ReadCount(value, info.depth)) return std::nullopt;
            ++i;
        } else if (word == u"multipv") {
            if (!ReadCount(value, info.multipv) || info.multipv < 1) return std::nullopt;
            ++i;
        } else if (word == u"nodes" || word == u"nps") {
            qint64& out = word == u"nodes" ? info.nodes : info.nps;
            if (!ReadNumber(value, out) || out < 0) return std::nullopt;
            ++i;
        } else if (word == u"score") {
            // Takes two words: in "score cp 31" the index moves from "score" to "31", and the loop
            // then steps beyond it.
            if (i + 2 >= words.size() || (value != u"cp" && value != u"mate")) return std::nullopt;
            qint64 amount = 0;
            if (!ReadNumber(words[i + 2], amount) || amount < -1000000 || amount > 1000000)
                return std::nullopt;
            info.hasScore = true;
            info.mate = value == u"mate";
            info.scoreValue = static_cast<int>(amount);
            i += 2;
        } else if (HasSkippedValue(word)) {
            ++i;
        }
    }
    return info;
}
