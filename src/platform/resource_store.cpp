/*
 * Finds an embedded file by scanning its folder in Qt's resource tree, and prints load failures.
 */
#include "platform/resource_store.h"

#include <iostream>

#include <QDir>
#include <QFile>

#include "platform/qt_app.h"

std::optional<QByteArray> FindResource(std::string_view folder, std::string_view name,
                                       std::string& error) {
    EnsureQtApplication();
    const QString wanted = QString::fromUtf8(name.data(), qsizetype(name.size()));
    const QDir dir(QStringLiteral(":/tolvar/") + QString::fromUtf8(folder.data(), folder.size()));
    QString found;
    // The folder is listed because the extension is unknown and the case may differ. The scan goes
    // on after a hit, so that "a.png" beside "A.xpm" is an error and not settled by the listing
    // order.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files)) {
        // Drops the last extension only: "b.old.pbm" answers to "b.old".
        if (file.completeBaseName().compare(wanted, Qt::CaseInsensitive) != 0) continue;
        if (!found.isEmpty()) {
            error = "more than one file of that name: " + found.toStdString() + " and " +
                    file.fileName().toStdString();
            return std::nullopt;
        }
        found = file.fileName();
    }
    if (found.isEmpty()) {
        error = "not among the program's " + std::string(folder) + " resources";
        return std::nullopt;
    }
    QFile file(dir.filePath(found));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot be read";
        return std::nullopt;
    }
    return file.readAll();
}

void ReportResourceError(std::string_view name, const std::string& error) {
    std::cerr << "resource " << name << ": " << error << '\n';
}
