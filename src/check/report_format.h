// The report of tolvar-check in its formats: the text of Find Errors, or a table or JSON
// records for scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "faulty_game.h"

enum class ReportFormat { Text, Tsv, Json };

// The format named name ("text", "tsv", "json"); false when it names none.
bool ParseReportFormat(std::string_view name, ReportFormat& format);

// The header line of the table, for Tsv; empty for the other formats.
std::string ReportHeader(ReportFormat format);

// The line, its line end included, that reports a faulty game of the file named file. The text
// names the file only when withFile is true, as when several files are checked.
std::string ReportLine(ReportFormat format, const std::string& file, bool withFile,
                       const FaultyGame& game);

// The last line of a report cut short by Ctrl-C, its line end included: "interrupted", or as a
// JSON record.
std::string InterruptedLine(ReportFormat format);

// The summary: "checked 83130 games in 3 files, 2 with errors, 1.52 s" as text, the same
// numbers as a table with its header, or as one JSON record; its last line end included. The
// text says how many games of other variants were passed over, when there were any.
std::string SummaryReport(ReportFormat format, int64_t games, int files, int64_t faulty,
                          double seconds, int64_t passedOver = 0);

// A field of a record of another report than the check's: a text, a number, or none.
struct ReportField {
    std::string_view name;
    std::optional<std::string> text;
    std::optional<int64_t> number;
};

// The record, its line end included, as a line of the table (Tsv) or a JSON record (Json), its
// texts escaped as the check's report escapes them.
std::string RecordLine(ReportFormat format, std::span<const ReportField> fields);
