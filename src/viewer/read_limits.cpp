/*
 * Works out how much text the viewer may hold and words the notices shown when a file or a game
 * exceeds a limit. Both notices take their limits from the store and pass them through the same
 * size formatter.
 */
#include "read_limits.h"

#include <cstdio>
#include <unistd.h>

#include <QSettings>

#include "dataman.h"
#include "platform/numbers.h"

uint64_t ViewerTextLimit() {
    const QSettings settings("Tolvar", "Tolvar");
    bool set = false;
    const qulonglong limit = settings.value("reading/textLimit").toULongLong(&set);
    // A missing, unreadable or zero setting falls through to the memory-based default.
    if (set && limit > 0) return limit;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure; the limit is then effectively none.
    if (pages <= 0 || pageSize <= 0) return UINT64_MAX;
    // Widened before multiplying, so that a 32-bit long cannot overflow; 16 GB of memory gives 4
    // GB.
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / 4;
}

std::string SizeInWords(uint64_t bytes) {
    constexpr const char* Units[] = {"bytes", "KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes);
    size_t unit = 0;
    // Stops at TB, the last unit, however large the size; 1536 bytes becomes 1.5 with unit 1, "1.5
    // KB".
    while (size >= 1024 && unit + 1 < std::size(Units)) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    // Whole numbers where a tenth adds nothing.
    if (unit == 0 || size >= 10 || size == static_cast<double>(static_cast<uint64_t>(size)))
        std::snprintf(text, sizeof text, "%.0f %s", size, Units[unit]);
    else
        std::snprintf(text, sizeof text, "%.1f %s", size, Units[unit]);
    return text;
}

std::string TextLimitNotice(const std::string& name, const pgnDataMan& store) {
    const std::string size = SizeInWords(store.GetTextLimit());
    // For a compressed file the limit applies to the unpacked text, not the size on disk.
    const std::string what = store.GetCompression().empty()
                                 ? "holds more than " + size + " of text"
                                 : "unpacks to more than " + size;
    const int games = store.GetGameCount();
    const std::string shown = games == 0   ? "No game is shown"
                              : games == 1 ? "The first game is shown"
                                           : "The first " + GroupedNumber(games) + " games are shown";
    return "The file\n" + name + "\n" + what + ", more than the viewer holds.\n" + shown +
           "; tolvar-check reads the whole file.";
}

// Quotes the store's limit for a single game, which is separate from the text limit for the file.
std::string CutShortNotice(const pgnDataMan& store) {
    return "This game is longer than " + SizeInWords(store.GetLongestGame()) +
           ", more than the viewer holds of one game: only its tags are shown.\r\n"
           "tolvar-check checks it with a larger --max-game-size.";
}
