// Run by the build: writes the opened white bishop's record for the figurines of the font
// found, or an empty file without the font.
#include <QFile>
#include <QGuiApplication>

#include "figurines.h"
#include "opened_bishop_record.h"

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) return 2;
    QByteArray record;
    if (const QRawFont font = FigurineFont(); font.isValid()) {
        const QPainterPath white = FigurinePath(font, FigurineCode(true, FigurineBishop));
        const QPainterPath black = FigurinePath(font, FigurineCode(false, FigurineBishop));
        if (!white.isEmpty() && !black.isEmpty()) record = OpenedBishopRecord(white, black);
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    return out.open(QIODevice::WriteOnly) && out.write(record) == record.size() ? 0 : 1;
}
