/*
 * Copies the runs between line feeds whole and writes CR LF for each feed: "a\nb" becomes
 * "a\r\nb".
 */
#include "crlf.h"

void AppendWithCrLf(std::string& out, std::string_view text) {
    for (;;) {
        const size_t lineFeed = text.find('\n');
        if (lineFeed == std::string_view::npos) {
            out.append(text);
            return;
        }
        out.append(text.substr(0, lineFeed));
        out.append("\r\n");
        text.remove_prefix(lineFeed + 1);
    }
}
