// Fuzz target of the saved-users reader: whatever the bytes, the reader returns whole
// records only, writing them back gives the bytes they were read from, and only sound
// records pass as records.
#include "frame/LoginFileFormat.h"

#include <cstdlib>

static bool soundText(const char (&field)[LoginFileFormat::kFieldSize])
{
    const QString text = LoginFileFormat::decodeField(field);
    if (!LoginFileFormat::fitsField(text))
        return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<UserLoginRecord> records = LoginFileFormat::parseUsers(bytes);
    if (records.size() != qsizetype(size) / LoginFileFormat::kRecordSize)
        std::abort();
    if (LoginFileFormat::serializeUsers(records) != bytes.left(records.size() * LoginFileFormat::kRecordSize))
        std::abort();
    for (const UserLoginRecord& r : records) {
        // Decoding stays inside the field, zero byte or not (ASan watches the reads).
        if (LoginFileFormat::decodeField(r.userName).size() > LoginFileFormat::kFieldSize
            || LoginFileFormat::decodeField(r.password).size() > LoginFileFormat::kFieldSize)
            std::abort();
        // A record that reads as one (the only kind whose password moves to the secret
        // store) holds text that fits its field and no control character.
        if (LoginFileFormat::readsAsRecord(r) && (!soundText(r.userName) || !soundText(r.password)))
            std::abort();
    }
    return 0;
}
