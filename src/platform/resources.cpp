/*
 * Each loader pairs a resource folder with a parser, and load runs the two steps: FindResource
 * fetches the bytes, then the parser makes the value. Both steps share one error string, which is
 * printed once with the resource's name.
 */
#include "platform/resources.h"

#include <QImage>

#include "platform/pbm.h"
#include "platform/resource_json.h"
#include "platform/resource_store.h"

namespace {

// Finds the named file in folder and parses it; reports when either step fails.
template <class Parse>
auto load(std::string_view folder, std::string_view name, Parse parse)
    -> decltype(parse(QByteArray(), std::declval<std::string&>())) {
    std::string error;
    auto data = FindResource(folder, name, error);
    // The parser's own optional type, empty at first, so a failed search reaches the same report
    // as a failed parse.
    decltype(parse(QByteArray(), error)) parsed;
    if (data) parsed = parse(*data, error);
    if (!parsed) ReportResourceError(name, error);
    return parsed;
}

std::optional<TIcon> parseIcon(const QByteArray& data, std::string& error) {
    QImage image;
    // No format is named, so Qt recognises it from the bytes.
    if (!image.loadFromData(data)) {
        error = "not an image that can be read (XPM, PNG, ...)";
        return std::nullopt;
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> argb;
    argb.reserve(std::size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) argb.push_back(image.pixel(x, y));
    }
    return TIcon(image.width(), image.height(), std::move(argb));
}

} // namespace

std::optional<TBitmap> LoadBitmap(std::string_view name) {
    return load("pieces", name, [](const QByteArray& data, std::string& error) {
        // The view only borrows the bytes; load keeps them alive until the parser returns.
        return ParsePbm(std::string_view(data.constData(), std::size_t(data.size())), error);
    });
}

std::optional<TIcon> LoadIcon(std::string_view name) {
    return load("icon", name, parseIcon);
}

std::optional<TMenu> LoadMenu(std::string_view name) {
    return load("menu", name, ParseMenu);
}

std::optional<TKeyTable> LoadKeyTable(std::string_view name) {
    return load("keytable", name, ParseKeyTable);
}
