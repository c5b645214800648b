/*
 * Converts between bytes and Qt strings, judging each text as a whole.
 */
#include "platform/text_codec.h"

#include <QByteArray>
#include <QStringDecoder>

QString DecodeBytes(std::string_view bytes) {
    QByteArray raw(bytes.data(), qsizetype(bytes.size()));
    // Stateless makes a sequence cut off at the end an error: a lone 0xE9 becomes Latin-1 "é".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError()) return QString::fromLatin1(raw);
    return text;
}

bool IsUtf8(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result becomes a QString, so this otherwise unused string is what
    // sets hasError.
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !utf8.hasError();
}

QString DecodeDisplayText(std::string_view bytes) {
    QString text = DecodeBytes(bytes);
    // CR LF goes first; the other order would make two line feeds of it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

std::string EncodeUtf8(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}
