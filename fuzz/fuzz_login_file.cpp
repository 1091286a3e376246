// Fuzz target of the remembered-login reader: no crash, no unbounded allocation, and what
// did read survives a write and a second read.
#include "frame/LoginFileFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (qint64(size) > LoginFileFormat::kMaxLoginFileBytes)
        return 0; // the kit never hands the reader more
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const LoginFileFormat::RememberedLogin login = LoginFileFormat::parseLogin(bytes);
    if (!login.remember && !login.password.isEmpty())
        std::abort();
    const LoginFileFormat::RememberedLogin again
        = LoginFileFormat::parseLogin(LoginFileFormat::serializeLogin(login.remember, login.user, login.password));
    if (again.remember != login.remember || again.user != login.user || again.password != login.password)
        std::abort();
    return 0;
}
