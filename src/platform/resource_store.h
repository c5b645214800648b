// Finding an embedded resource file by kind (its folder) and name, in any letter case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>

// The file in the folder whose name without extension equals name ignoring case; none,
// with the reason in error, when there is no such file or more than one.
std::optional<QByteArray> FindResource(std::string_view folder, std::string_view name,
                                       std::string& error);
// Writes "resource <name>: <error>" to the standard error stream.
void ReportResourceError(std::string_view name, const std::string& error);
