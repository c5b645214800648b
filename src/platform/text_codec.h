// The program's texts are single bytes: UTF-8 when they are valid UTF-8, else Latin-1.
#pragma once

#include <string>
#include <string_view>

#include <QString>

QString DecodeBytes(std::string_view bytes);
// Whether DecodeBytes takes the bytes for UTF-8.
bool IsUtf8(std::string_view bytes);
// As DecodeBytes, with CR LF and lone CR turned into line feeds for display.
QString DecodeDisplayText(std::string_view bytes);
std::string EncodeUtf8(const QString& text);
