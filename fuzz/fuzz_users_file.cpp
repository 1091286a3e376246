// Fuzz target of the saved-users reader: whatever the bytes, the reader returns whole
// records only, and writing them back gives the bytes they were read from.
#include "frame/LoginFileFormat.h"

#include <cstdlib>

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
    }
    return 0;
}
