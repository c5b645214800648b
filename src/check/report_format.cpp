/*
 * Turns the results of a check into finished pieces of text, line ends included, and leaves the
 * writing to the caller. The functions keep nothing between calls, so the caller sees to the
 * order: header, faulty games, then the summary or the interrupted line. Texts go through
 * AppendTableField for the table and AppendJsonString for JSON, which settle the escaping of each
 * format in one place.
 */
#include "report_format.h"

#include "escaped_name.h"
#include "progress.h"

#include <cstdio>

namespace {

// ReportLine appends its Tsv fields in this order, so a column added or moved here has to be
// changed there too.
constexpr std::string_view TableColumns =
    "file\tgame\tline\tmove_line\tmessage\twhite\tblack\tdate\tevent\n";

// The length of the UTF-8 sequence that begins text at at, or 0 when none does.
size_t Utf8Length(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Bytes 0xF5 to 0xFF also fall into the case of 3, so the next statement turns them away by
    // value. Continuation bytes, 0xC0 and 0xC1 get 0.
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0                 ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 0;
    // The length is tested before a later byte is read: 0xC3 as the last byte of text needs two
    // bytes, finds one and gives 0.
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Neither overlong forms, surrogates nor code points past U+10FFFF.
    const unsigned char second = byte(at + 1);
    // 0xE0 0x9F would spell a code point below U+0800, which fits in two bytes; 0xED 0xA0 begins
    // the surrogates at U+D800; 0xF0 0x8F stays below U+10000; 0xF4 0x90 is already U+110000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// A JSON string of the bytes: UTF-8 where they are UTF-8, any other byte read as Latin-1, as
// files of older collections are written.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t at = 0; at < text.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (const size_t length = Utf8Length(text, at)) {
            out.append(text.substr(at, length));
            // The loop adds the last step itself: a sequence of 3 bytes at 5 moves at to 7, and
            // the next round starts at 8.
            at += length - 1;
        } else {
            // Latin-1 values are code points below U+0100, and from 0x80 on they take two bytes in
            // UTF-8: 0xE9 gives 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out += '"';
}

// Starts with a comma, so it can only follow an earlier field, and writes name as it is, so name
// must need no escapes. A missing value becomes null, which stays distinct from an empty text.
void AppendJsonField(std::string& out, std::string_view name,
                     const std::optional<std::string>& value) {
    out += ",\"";
    out += name;
    out += "\":";
    if (value)
        AppendJsonString(out, *value);
    else
        out += "null";
}

// A field of the table: control bytes and backslashes written as escapes, as the text writes
// file names, so that each record stays one line of tab-separated fields and no field moves a
// terminal's cursor.
void AppendTableField(std::string& out, std::string_view text) {
    out += '\t';
    out += EscapedName(text);
}

std::string Number(int64_t n) {
    return std::to_string(n);
}

} // namespace

// Names match exactly, case included; format keeps its old value when false is returned.
bool ParseReportFormat(std::string_view name, ReportFormat& format) {
    if (name == "text")
        format = ReportFormat::Text;
    else if (name == "tsv")
        format = ReportFormat::Tsv;
    else if (name == "json")
        format = ReportFormat::Json;
    else
        return false;
    return true;
}

std::string ReportHeader(ReportFormat format) {
    return format == ReportFormat::Tsv ? std::string(TableColumns) : std::string();
}

std::string ReportLine(ReportFormat format, const std::string& file, bool withFile,
                       const FaultyGame& game) {
    std::string line;
    switch (format) {
    case ReportFormat::Text:
        if (withFile) line = file + ": ";
        line += "Game " + Number(game.game) + " " + game.message + "\n";
        break;
    case ReportFormat::Tsv:
        AppendTableField(line, file);
        line.erase(0, 1); // the first field has no tab before it
        AppendTableField(line, Number(game.game));
        AppendTableField(line, Number(game.line));
        AppendTableField(line, game.moveLine ? Number(*game.moveLine) : "");
        AppendTableField(line, game.message);
        // A missing tag and an empty one look the same in the table; the JSON record tells them
        // apart.
        for (const auto* tag : {&game.white, &game.black, &game.date, &game.event})
            AppendTableField(line, tag->value_or(""));
        line += '\n';
        break;
    case ReportFormat::Json:
        line = "{\"file\":";
        AppendJsonString(line, file);
        line += ",\"game\":" + Number(game.game) + ",\"line\":" + Number(game.line) +
                ",\"move_line\":" + (game.moveLine ? Number(*game.moveLine) : "null") +
                ",\"message\":";
        AppendJsonString(line, game.message);
        AppendJsonField(line, "white", game.white);
        AppendJsonField(line, "black", game.black);
        AppendJsonField(line, "date", game.date);
        AppendJsonField(line, "event", game.event);
        line += "}\n";
        break;
    }
    return line;
}

std::string InterruptedLine(ReportFormat format) {
    return format == ReportFormat::Json ? "{\"interrupted\":true}\n" : "interrupted\n";
}

std::string SummaryReport(ReportFormat format, int64_t games, int files, int64_t faulty,
                          double seconds, int64_t passedOver) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    // Only the text passes passedOver on; the table and the JSON record leave it out.
    switch (format) {
    case ReportFormat::Tsv:
        return "games\tfiles\tfaulty\tseconds\n" + Number(games) + "\t" + Number(files) + "\t" +
               Number(faulty) + "\t" + time + "\n";
    case ReportFormat::Json:
        return "{\"games\":" + Number(games) + ",\"files\":" + Number(files) +
               ",\"faulty\":" + Number(faulty) + ",\"seconds\":" + time + "}\n";
    case ReportFormat::Text:
        break;
    }
    return SummaryLine(games, files, faulty, seconds, passedOver) + "\n";
}

// A text goes before a number when a field has both; with neither, the field is null in JSON and
// empty in the table. The opening brace comes with the first field, so a JSON record needs at
// least one.
std::string RecordLine(ReportFormat format, std::span<const ReportField> fields) {
    std::string line;
    for (const ReportField& field : fields) {
        const std::string number = field.number ? Number(*field.number) : std::string();
        if (format == ReportFormat::Json) {
            line += line.empty() ? "{\"" : ",\"";
            line += field.name;
            line += "\":";
            if (field.text)
                AppendJsonString(line, *field.text);
            else
                line += field.number ? number : "null";
        } else {
            AppendTableField(line, field.text ? *field.text : number);
        }
    }
    if (format == ReportFormat::Json)
        line += "}";
    else
        line.erase(0, 1); // the first field has no tab before it
    return line + "\n";
}
